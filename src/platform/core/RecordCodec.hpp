#pragma once
// Plain records in scene data. A record type names itself and lists its fields once:
//
//   struct Step {
//       float delay = 0;
//       Ref<GameObject> speaker;
//       static constexpr const char* kRecordName = "Step";
//       static constexpr auto recordFields() {
//           return std::tuple{recordField("delay", &Step::delay),
//                             recordField("speaker", &Step::speaker)};
//       }
//   };
//
// and a field of that type (or a list of them) then reads from a JSON object, writes back,
// copies with references remapped and is checked like any other field. Rules:
// docs/cinematics.md ("Records in scene files").
#include <string>
#include <tuple>

#include "platform/core/FieldCodec.hpp"

namespace snoozle {

/// One named member of a record, as recordFields() lists it.
template <class R, class M>
struct RecordField {
    const char* name;
    M R::*member;
};

/// Names a member of a record for recordFields().
template <class R, class M>
constexpr RecordField<R, M> recordField(const char* name, M R::*member) {
    return {name, member};
}

/// A type that scene data writes as a JSON object of its listed fields.
template <class R>
concept SceneRecord = requires {
    { R::kRecordName } -> std::convertible_to<const char*>;
    R::recordFields();
};

/// Reads, writes and copies a record field by field through each member's own codec. A key
/// the file leaves out keeps the member's current value (its default); a key the record does
/// not list is an error at its JSON path; a member that cannot be read is reported where it
/// stands and the others are still read.
template <SceneRecord R>
struct RecordCodec {
    /// Copies every member, remapping references that point into a copied tree.
    static void copy(R& dst, const R& src, const HandleRemap& remap) {
        std::apply([&](const auto&... f) { (copyOne(f, dst, src, remap), ...); },
                   R::recordFields());
    }

    /// Reads a JSON object into the record; false when anything in it was refused.
    static bool read(R& dst, const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_object())
            // Built by append: GCC 12 misreads the inlined operator+ here as out of bounds.
            return ctx.expected(std::string("an object with the fields of ").append(R::kRecordName),
                                j);
        bool ok = true;
        for (const auto& [key, value] : j.items()) {
            auto step = ctx.at(key);
            bool known = false;
            std::apply(
                [&](const auto&... f) { (readOne(f, dst, key, value, ctx, known, ok), ...); },
                R::recordFields());
            if (!known) {
                ctx.error("unknown field '" + key + "' on " + R::kRecordName);
                ok = false;
            }
        }
        return ok;
    }

    /// Writes every member under its name (JSON objects keep their keys sorted).
    static nlohmann::json write(const R& src, const FieldContext& ctx) {
        nlohmann::json out = nlohmann::json::object();
        std::apply([&](const auto&... f) { ((out[f.name] = writeOne(f, src, ctx)), ...); },
                   R::recordFields());
        return out;
    }

  private:
    template <class M>
    static void copyOne(const RecordField<R, M>& f, R& dst, const R& src, const HandleRemap& r) {
        FieldCodec<M>::copy(dst.*f.member, src.*f.member, r);
    }
    template <class M>
    static void readOne(const RecordField<R, M>& f, R& dst, const std::string& key,
                        const nlohmann::json& value, FieldContext& ctx, bool& known, bool& ok) {
        if (known || key != f.name) return;
        known = true;
        const size_t before = ctx.errors().size();
        if (FieldCodec<M>::read(dst.*f.member, value, ctx)) return;
        if (ctx.errors().size() == before)
            ctx.error("cannot read " + FieldContext::show(value) + " into '" + key + "'");
        ok = false;
    }
    template <class M>
    static nlohmann::json writeOne(const RecordField<R, M>& f, const R& src,
                                   const FieldContext& ctx) {
        return FieldCodec<M>::write(src.*f.member, ctx);
    }
};

/// Every record type is a field type of its own (and so are lists of records).
template <SceneRecord R>
struct FieldCodec<R> : RecordCodec<R> {};

}  // namespace snoozle
