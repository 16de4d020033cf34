#pragma once
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Object.hpp"
#include "platform/core/Ref.hpp"

namespace snoozle {

class FieldContext;

/// Old handle to new handle, for references inside a copied tree.
using HandleRemap = std::unordered_map<Handle, Handle, HandleHash>;

/// How one field type is copied between components. References into the copied tree are
/// remapped to the copies; references outside it are kept as they are.
template <class M>
struct FieldCodec {
    static void copy(M& dst, const M& src, const HandleRemap&) { dst = src; }
    static bool read(M& dst, const nlohmann::json& j, FieldContext&) {
        try {
            dst = j.get<M>();
            return true;
        } catch (const nlohmann::json::exception&) {
            return false;
        }
    }
    static nlohmann::json write(const M& src, const FieldContext&) { return nlohmann::json(src); }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static void copy(Ref<T>& dst, const Ref<T>& src, const HandleRemap& remap) {
        auto it = remap.find(src.handle());
        dst = it == remap.end() ? src : Ref<T>::fromHandle(it->second);
    }
    static bool read(Ref<T>&, const nlohmann::json&, FieldContext&) { return false; }
    static nlohmann::json write(const Ref<T>&, const FieldContext&) { return nullptr; }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static void copy(std::vector<E>& dst, const std::vector<E>& src, const HandleRemap& remap) {
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldCodec<E>::copy(dst[i], src[i], remap);
    }
    static bool read(std::vector<E>& dst, const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_array()) return false;
        dst.resize(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) ok = FieldCodec<E>::read(dst[i], j[i], ctx) && ok;
        return ok;
    }
    static nlohmann::json write(const std::vector<E>& src, const FieldContext& ctx) {
        nlohmann::json out = nlohmann::json::array();
        for (const E& e : src) out.push_back(FieldCodec<E>::write(e, ctx));
        return out;
    }
};

}  // namespace snoozle
