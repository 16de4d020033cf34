/*
 * Searches source files as plain text for includes and calls that the layering forbids. The three
 * scans share one way of working: sourcesUnder lists the files, a regular expression is tried on
 * each line, and findings are named by their path relative to src. The include scan judges by a
 * table such as the one game() builds, while the other two look only at the folders they are
 * given. Files come in no fixed order, so callers that compare lists of findings should sort them.
 */
#include "architecture/LayerRules.hpp"

#include <fstream>
#include <regex>

namespace snoozle::test {
namespace fs = std::filesystem;
namespace {
bool isSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".hpp" || ext == ".h";
}

// "core/A.cpp" gives "core". A file directly in src gives its own name, which is no folder of the
// game's table. The check guards against dereferencing the end of an empty path.
std::string topFolder(const fs::path& relative) {
    return relative.begin() == relative.end() ? "" : relative.begin()->string();
}

std::vector<fs::path> sourcesUnder(const fs::path& dir) {
    std::vector<fs::path> files;
    // The iterator would throw for a missing folder; this way it simply has no findings.
    if (!fs::exists(dir)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && isSource(entry.path())) files.push_back(entry.path());
    return files;
}
}  // namespace

// Lowest first: the engine; core (the game's shared types and the ports); the game world, in
// which the interactions build on the character and the cinematics on both (the economy and
// the monetization folders to come may use all three); the screen (ui); the app.
const LayerRules::Table& LayerRules::game() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const Table table = [] {
        const std::set<std::string> world = {"platform",   "core",    "character",    "interaction",
                                             "cinematics", "economy", "monetization", "feedback"};
        Table t;
        t["platform"] = {"platform"};
        t["core"] = {"platform", "core"};
        t["character"] = {"platform", "core", "character"};
        t["interaction"] = {"platform", "core", "character", "interaction"};
        t["cinematics"] = {"platform", "core", "character", "interaction", "cinematics"};
        for (const char* f : {"economy", "monetization"})
            t[f] = world;
        // Feedback answers the game world's calls through its port and reads the character.
        t["feedback"] = t["cinematics"];
        t["feedback"].insert("feedback");
        // From here on each set is copied from the one finished before it, ui to app to web, so a
        // folder added to ui reaches all three only if it is added before the copies.
        t["ui"] = world;
        t["ui"].insert("ui");
        t["app"] = t["ui"];
        t["app"].insert("app");
        // The browser build's own sources sit on top of the app, which they drive.
        t["web"] = t["app"];
        t["web"].insert("web");
        return t;
    }();
    return table;
}

std::vector<std::string> LayerRules::upwardIncludes(const fs::path& src, const Table& table) {
    // The first group is the folder and the second the rest of the path: "ui/menu/A.hpp" gives ui
    // and menu/A.hpp. Includes in angle brackets or without a folder do not match.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"/]+)/([^"]+)")re");
    std::vector<std::string> found;
    for (const fs::path& file : sourcesUnder(src)) {
        const std::string from = topFolder(fs::relative(file, src));
        const auto allowed = table.find(from);
        std::ifstream in(file);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            // A file whose folder is not in the table may include nothing by folder, so each such
            // include is reported.
            const bool ok = allowed != table.end() && allowed->second.count(m[1].str());
            if (!ok)
                found.push_back(fs::relative(file, src).string() + ":" + std::to_string(n) +
                                " includes " + m[1].str() + "/" + m[2].str());
        }
    }
    return found;
}

std::map<std::string, int> LayerRules::literalChildIndices(const fs::path& src,
                                                           const std::set<std::string>& folders) {
    // Only plain digits count: child( 7 ) matches, child(kRig) and childCount() do not.
    static const std::regex literal(R"re(\b(child|childOrNull)\(\s*[0-9]+\s*\))re");
    std::map<std::string, int> found;
    for (const std::string& folder : folders)
        for (const fs::path& file : sourcesUnder(src / folder)) {
            if (file.stem().string().ends_with("Paths")) continue;
            std::ifstream in(file);
            std::string line;
            int count = 0;
            // Adds up every match in a line, so t.child(2).child(7) counts as 2.
            while (std::getline(in, line))
                count +=
                    int(std::distance(std::sregex_iterator(line.begin(), line.end(), literal), {}));
            if (count > 0) found[fs::relative(file, src).string()] = count;
        }
    return found;
}

std::vector<std::string> LayerRules::progressWriters(const fs::path& src,
                                                     const std::set<std::string>& folders) {
    // Accepts store, store_ and store() before a dot or arrow. The key must begin with
    // StoredKeys::, K:: or a quote, so store.setInt(k, 1) is not reported.
    static const std::regex write(
        R"re(\bstore(\(\))?_?\s*(\.|->)\s*set(Int|Float|String)\(\s*(StoredKeys::|K::|"))re");
    std::vector<std::string> found;
    for (const std::string& folder : folders)
        for (const fs::path& file : sourcesUnder(src / folder)) {
            const std::string relative = fs::relative(file, src).string();
            if (relative == "core/Progress.cpp") continue;
            std::ifstream in(file);
            std::string line;
            // A line is listed once, however many writes it holds.
            for (int n = 1; std::getline(in, line); ++n)
                if (std::regex_search(line, write))
                    found.push_back(relative + ":" + std::to_string(n));
        }
    return found;
}

}  // namespace snoozle::test
