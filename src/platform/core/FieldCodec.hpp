#pragma once
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Object.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Math.hpp"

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

/// Vectors and colours are JSON arrays of their components.
template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void copy(V& dst, const V& src, const HandleRemap&) { dst = src; }
    static bool read(V& dst, const nlohmann::json& j, FieldContext&) {
        if (!j.is_array() || j.size() != size_t(N)) return false;
        for (glm::length_t i = 0; i < N; ++i) {
            if (!j[size_t(i)].is_number()) return false;
            dst[i] = j[size_t(i)].get<float>();
        }
        return true;
    }
    static nlohmann::json write(const V& src, const FieldContext&) {
        nlohmann::json out = nlohmann::json::array();
        for (glm::length_t i = 0; i < N; ++i)
            out.push_back(src[i]);
        return out;
    }
};

/// Rotations are Euler angles in degrees ([x, y, z]) or a quaternion ([x, y, z, w]).
template <>
struct FieldCodec<Quat> {
    static void copy(Quat& dst, const Quat& src, const HandleRemap&) { dst = src; }
    static bool read(Quat& dst, const nlohmann::json& j, FieldContext& ctx) {
        Vec4 q;
        Vec3 e;
        if (FieldCodec<Vec4>::read(q, j, ctx)) {
            dst = glm::normalize(Quat(q.w, q.x, q.y, q.z));
        } else if (FieldCodec<Vec3>::read(e, j, ctx)) {
            dst = math::euler(e);
        } else {
            return false;
        }
        return true;
    }
    static nlohmann::json write(const Quat& src, const FieldContext&) {
        return nlohmann::json::array({src.x, src.y, src.z, src.w});
    }
};

/// Enums read and write as their number.
template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static void copy(E& dst, const E& src, const HandleRemap&) { dst = src; }
    static bool read(E& dst, const nlohmann::json& j, FieldContext&) {
        if (!j.is_number_integer()) return false;
        dst = static_cast<E>(j.get<std::underlying_type_t<E>>());
        return true;
    }
    static nlohmann::json write(const E& src, const FieldContext&) {
        return static_cast<std::underlying_type_t<E>>(src);
    }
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
        for (size_t i = 0; i < src.size(); ++i)
            FieldCodec<E>::copy(dst[i], src[i], remap);
    }
    static bool read(std::vector<E>& dst, const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_array()) return false;
        dst.resize(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i)
            ok = FieldCodec<E>::read(dst[i], j[i], ctx) && ok;
        return ok;
    }
    static nlohmann::json write(const std::vector<E>& src, const FieldContext& ctx) {
        nlohmann::json out = nlohmann::json::array();
        for (const E& e : src)
            out.push_back(FieldCodec<E>::write(e, ctx));
        return out;
    }
};

}  // namespace snoozle
