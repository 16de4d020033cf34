#pragma once
#include <unordered_map>
#include <vector>

#include "platform/core/Object.hpp"
#include "platform/core/Ref.hpp"

namespace snoozle {

/// Old handle to new handle, for references inside a copied tree.
using HandleRemap = std::unordered_map<Handle, Handle, HandleHash>;

/// How one field type is copied between components. References into the copied tree are
/// remapped to the copies; references outside it are kept as they are.
template <class M>
struct FieldCodec {
    static void copy(M& dst, const M& src, const HandleRemap&) { dst = src; }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static void copy(Ref<T>& dst, const Ref<T>& src, const HandleRemap& remap) {
        auto it = remap.find(src.handle());
        dst = it == remap.end() ? src : Ref<T>::fromHandle(it->second);
    }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static void copy(std::vector<E>& dst, const std::vector<E>& src, const HandleRemap& remap) {
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldCodec<E>::copy(dst[i], src[i], remap);
    }
};

}  // namespace snoozle
