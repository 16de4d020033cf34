/*
 * Flattens a script and its includes into one list of lines in the order they will run. Expander
 * reads a file, splits its lines into words and, at an include, descends into the other file
 * before going on, so the included lines land exactly where the include stood. Failures are thrown
 * as ScriptError with the script's name or the line at fault in front. Whether a command exists or
 * has proper arguments is not looked at here.
 */
#include "app/automation/ScriptLoader.hpp"

#include <sstream>

#include "app/automation/ScriptError.hpp"
#include "platform/core/DataFile.hpp"

namespace snoozle {
namespace fs = std::filesystem;
namespace {

std::string trim(std::string_view s) {
    // The carriage return counts as blank because getline leaves it at the end of lines from files
    // with Windows line ends.
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

// The line up to its comment, so messages show what was meant.
std::string withoutComment(std::string_view line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        // Skips the escaped character, so that \" inside quotes does not end them and expose a
        // later # as a comment.
        if (line[i] == '\\' && quoted) {
            ++i;
        } else if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == '#' && !quoted) {
            return trim(line.substr(0, i));
        }
    }
    return trim(line);
}

class Expander {
  public:
    std::vector<ScriptLine> lines;

    // Reads one file; `from` is the include line that asked for it (empty for the top file).
    void file(const fs::path& path, const std::string& shown, const std::string& from = {}) {
        const std::string prefix = from.empty() ? shown : from;
        const fs::path key = identity(path);
        // Only files still being read are compared, so including a file twice in a row is fine
        // while a file that leads back to itself is refused.
        for (const auto& open : stack_)
            if (open == key) throw ScriptError(prefix + ": include cycle: " + chain(shown));
        std::string why;
        const auto content = DataFile::read(path, why);
        if (!content)
            throw ScriptError(prefix + ": cannot read the script " + shown + " (" + why + ")");
        // Pushed before the text is read, so that nested includes find this file open. The two
        // stacks grow and shrink together; after an exception they are left as they are, since the
        // Expander is dropped with it.
        stack_.push_back(key);
        shown_.push_back(shown);
        text(*content, shown, path.parent_path());
        stack_.pop_back();
        shown_.pop_back();
    }

    void text(std::string_view all, const std::string& shown, const fs::path& folder) {
        // Editors may start a UTF-8 file with a byte-order mark; it is not part of the first line.
        if (all.starts_with("\xEF\xBB\xBF")) all.remove_prefix(3);
        std::istringstream in{std::string(all)};
        std::string raw;
        // The count advances in the loop header, so blank, comment and include lines are numbered
        // although they skip the rest of the body.
        for (int number = 1; std::getline(in, raw); ++number) {
            ScriptLine line{shown, number, withoutComment(raw), {}};
            std::string error;
            // Split from the raw line, not from line.text, which serves only for messages; split()
            // finds the comment by itself.
            line.words = ScriptLoader::split(raw, error);
            if (!error.empty()) throw ScriptError(line.where() + ": " + error);
            if (line.words.empty()) continue;
            // A quoted "include" is not a directive and stays in the list as an ordinary command
            // word.
            if (line.words[0].text == "include" && !line.words[0].quoted) {
                include(line, folder);
                continue;
            }
            lines.push_back(std::move(line));
        }
    }

  private:
    void include(const ScriptLine& line, const fs::path& folder) {
        if (line.words.size() != 2)
            throw ScriptError(line.where() + ": include takes one file name");
        // An absolute file name replaces the folder, as the path operator / does by definition.
        const fs::path target = folder / line.words[1].text;
        file(target, target.lexically_normal().string(), line.where());
    }

    static fs::path identity(const fs::path& path) {
        std::error_code ec;
        // Resolves links and dots, so two spellings of one file count as the same in the cycle
        // check.
        fs::path key = fs::weakly_canonical(path, ec);
        return ec ? path.lexically_normal() : key;
    }

    std::string chain(const std::string& again) const {
        std::string s;
        for (const auto& f : shown_)
            s += f + " -> ";
        return s + again;
    }

    std::vector<fs::path> stack_;
    std::vector<std::string> shown_;
};

}  // namespace

std::vector<ScriptWord> ScriptLoader::split(std::string_view line, std::string& error) {
    std::vector<ScriptWord> words;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            ScriptWord w{{}, true};
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                // A backslash makes the next character literal whatever it is, so \n gives the
                // letter n, not a line break.
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                w.text += line[i];
            }
            if (i >= line.size()) {
                error = "a quoted word has no closing \"";
                return {};
            }
            // Steps past the closing quote, which ends the word even with no blank after it. An
            // empty pair of quotes still yields a word, with empty text.
            ++i;
            words.push_back(std::move(w));
        } else {
            ScriptWord w;
            // A quote inside a bare word is an ordinary character, while a # ends the word at
            // once: a#b gives the word a and a comment.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '#')
                w.text += line[i++];
            words.push_back(std::move(w));
        }
    }
    return words;
}

std::vector<ScriptLine> ScriptLoader::load(const fs::path& file) {
    Expander x;
    x.file(file, file.string());
    return std::move(x.lines);
}

std::vector<ScriptLine> ScriptLoader::loadText(std::string_view text, const std::string& name,
                                               const fs::path& baseFolder) {
    Expander x;
    // The text itself is not on the stack of open files, so a cycle message begins with the first
    // file it includes.
    x.text(text, name, baseFolder);
    return std::move(x.lines);
}

}  // namespace snoozle
