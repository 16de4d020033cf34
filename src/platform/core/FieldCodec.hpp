#pragma once
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Object.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Math.hpp"
#include "platform/scene/AssetRef.hpp"
#include "platform/scene/EnumNames.hpp"
#include "platform/scene/FieldContext.hpp"
#include "platform/scene/LayerMask.hpp"

namespace snoozle {

class Component;
class GameObject;
/// A reference field that may name a component of any class (scene data names the class).
using AnyComponent = Component;

/// Old handle to new handle, for references inside a copied tree.
using HandleRemap = std::unordered_map<Handle, Handle, HandleHash>;

/// How one field type is copied between components, read from scene data and written back.
/// References into a copied tree are remapped to the copies; others are kept as they are.
/// Reads report problems through the context and return false on bad data.
template <class M>
struct FieldCodec {
    static void copy(M& dst, const M& src, const HandleRemap&) { dst = src; }
    static bool read(M& dst, const nlohmann::json& j, FieldContext& ctx) {
        try {
            dst = j.get<M>();
            return true;
        } catch (const nlohmann::json::exception&) {
            return ctx.expected("a value of this field's type", j);
        }
    }
    static nlohmann::json write(const M& src, const FieldContext&) { return nlohmann::json(src); }
};

/// Plain values copy as they are.
template <class M>
struct PlainCodec {
    static void copy(M& dst, const M& src, const HandleRemap&) { dst = src; }
};

template <>
struct FieldCodec<bool> : PlainCodec<bool> {
    static bool read(bool& dst, const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_boolean()) return ctx.expected("true or false", j);
        dst = j.get<bool>();
        return true;
    }
    static nlohmann::json write(bool src, const FieldContext&) { return src; }
};

/// Whole numbers; 3.0 counts as 3, 3.5 and out-of-range values are refused.
template <class M>
requires(std::is_integral_v<M> && !std::is_same_v<M, bool>) struct FieldCodec<M> : PlainCodec<M> {
    static bool read(M& dst, const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_number()) return ctx.expected("an integer", j);
        if (j.is_number_integer()) {
            if (j.is_number_unsigned()
                    ? j.get<uint64_t>() <= uint64_t(std::numeric_limits<M>::max())
                    : inRange(j.get<int64_t>())) {
                dst = j.get<M>();
                return true;
            }
            return ctx.expected("an integer in range", j);
        }
        const double d = j.get<double>();
        if (d != std::floor(d) || !(d >= double(std::numeric_limits<M>::min())) ||
            !(d <= double(std::numeric_limits<M>::max())))
            return ctx.expected("an integer", j);
        dst = static_cast<M>(d);
        return true;
    }
    static nlohmann::json write(M src, const FieldContext&) { return src; }

  private:
    static bool inRange(int64_t v) {
        if constexpr (std::is_signed_v<M>)
            return v >= int64_t(std::numeric_limits<M>::min()) &&
                   v <= int64_t(std::numeric_limits<M>::max());
        else
            return v >= 0 && uint64_t(v) <= uint64_t(std::numeric_limits<M>::max());
    }
};

template <class M>
requires std::is_floating_point_v<M>
struct FieldCodec<M> : PlainCodec<M> {
    static bool read(M& dst, const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_number()) return ctx.expected("a number", j);
        dst = j.get<M>();
        return true;
    }
    static nlohmann::json write(M src, const FieldContext&) { return src; }
};

template <>
struct FieldCodec<std::string> : PlainCodec<std::string> {
    static bool read(std::string& dst, const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_string()) return ctx.expected("a string", j);
        dst = j.get<std::string>();
        return true;
    }
    static nlohmann::json write(const std::string& src, const FieldContext&) { return src; }
};

/// Vectors are arrays of their components. 4-vectors are also colours: [r, g, b, a] from 0
/// to 1, or "#RRGGBB" / "#RRGGBBAA".
template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>>
    : PlainCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static bool read(V& dst, const nlohmann::json& j, FieldContext& ctx) {
        if constexpr (N == 4) {
            if (j.is_string()) return readHex(dst, j, ctx);
        }
        if (!j.is_array() || j.size() != size_t(N)) return ctx.expected(shape(), j);
        V v;
        for (glm::length_t i = 0; i < N; ++i) {
            if (!j[size_t(i)].is_number()) return ctx.expected(shape(), j);
            v[i] = j[size_t(i)].get<float>();
        }
        dst = v;
        return true;
    }
    static nlohmann::json write(const V& src, const FieldContext&) {
        nlohmann::json out = nlohmann::json::array();
        for (glm::length_t i = 0; i < N; ++i)
            out.push_back(src[i]);
        return out;
    }

  private:
    static std::string shape() {
        std::string s = "an array of " + std::to_string(N) + " numbers";
        return N == 4 ? s + " or a colour \"#RRGGBBAA\"" : s;
    }
    static int hexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    static bool readHex(V& dst, const nlohmann::json& j, FieldContext& ctx) {
        const std::string& s = j.get_ref<const std::string&>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return ctx.expected(shape(), j);
        V v(1.0f);
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            const int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return ctx.expected(shape(), j);
            v[glm::length_t(i / 2)] = float(hi * 16 + lo) / 255.0f;
        }
        dst = v;
        return true;
    }
};

/// Rotations are Euler angles in degrees ([x, y, z]) or a quaternion ([x, y, z, w]).
template <>
struct FieldCodec<Quat> : PlainCodec<Quat> {
    static bool read(Quat& dst, const nlohmann::json& j, FieldContext& ctx) {
        const bool numbers =
            j.is_array() && (j.size() == 3 || j.size() == 4) &&
            std::all_of(j.begin(), j.end(), [](const nlohmann::json& e) { return e.is_number(); });
        if (!numbers) return ctx.expected("Euler angles [x, y, z] or a quaternion [x, y, z, w]", j);
        if (j.size() == 3) {
            dst = math::euler(Vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>()));
            return true;
        }
        const Quat q(j[3].get<float>(), j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
        const float len = glm::length(q);
        if (!(len > 1e-6f) || !std::isfinite(len)) return ctx.expected("a non-zero quaternion", j);
        dst = std::abs(len - 1) < 1e-6f ? q : q / len;  // written values read back unchanged
        return true;
    }
    static nlohmann::json write(const Quat& src, const FieldContext&) {
        return nlohmann::json::array({src.x, src.y, src.z, src.w});
    }
};

/// Enums read as a member name (when the class named them) or a number; they write as the
/// name when there is one.
template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> : PlainCodec<E> {
    using U = std::underlying_type_t<E>;
    static bool read(E& dst, const nlohmann::json& j, FieldContext& ctx) {
        const auto* names = EnumNames::find(typeid(E));
        if (j.is_string() && names) {
            for (const auto& m : *names)
                if (m.name == j.get_ref<const std::string&>())
                    return dst = static_cast<E>(m.value), true;
            return ctx.expected("one of " + EnumNames::list(*names), j);
        }
        U v{};
        if (!j.is_number_integer() || !fits(j, v))
            return ctx.expected(names ? "one of " + EnumNames::list(*names) + " or its number"
                                      : std::string("a whole number"),
                                j);
        if (names && std::none_of(names->begin(), names->end(),
                                  [v](const auto& m) { return m.value == int64_t(v); }))
            return ctx.expected("one of " + EnumNames::list(*names) + " or its number", j);
        dst = static_cast<E>(v);
        return true;
    }
    static nlohmann::json write(const E& src, const FieldContext&) {
        if (const auto* names = EnumNames::find(typeid(E)))
            for (const auto& m : *names)
                if (m.value == int64_t(src)) return m.name;
        return static_cast<int64_t>(src);
    }

  private:
    static bool fits(const nlohmann::json& j, U& out) {
        if (j.is_number_unsigned()) {
            const uint64_t u = j.get<uint64_t>();
            if (u > uint64_t(std::numeric_limits<U>::max())) return false;
            out = static_cast<U>(u);
            return true;
        }
        const int64_t s = j.get<int64_t>();
        if constexpr (std::is_signed_v<U>) {
            if (s < int64_t(std::numeric_limits<U>::min()) ||
                s > int64_t(std::numeric_limits<U>::max()))
                return false;
        } else {
            if (s < 0 || uint64_t(s) > uint64_t(std::numeric_limits<U>::max())) return false;
        }
        out = static_cast<U>(s);
        return true;
    }
};

/// Layer masks: a list of layer names or numbers, or one number (-1: every layer).
template <>
struct FieldCodec<LayerMask> : PlainCodec<LayerMask> {
    static bool read(LayerMask& dst, const nlohmann::json& j, FieldContext& ctx);
    static nlohmann::json write(const LayerMask& src, const FieldContext&);
};

/// Assets: a path under assets/ ("sprites/hand.png"), or null / "" for none. The kind stays
/// the one the field was declared with.
template <>
struct FieldCodec<AssetRef> : PlainCodec<AssetRef> {
    static bool read(AssetRef& dst, const nlohmann::json& j, FieldContext& ctx);
    static nlohmann::json write(const AssetRef& src, const FieldContext&) {
        return src.empty() ? nlohmann::json(nullptr) : nlohmann::json(src.path);
    }
};

/// What a Ref<T> field may point at.
template <class T>
RefTarget refTargetOf() {
    if constexpr (std::is_same_v<T, GameObject>)
        return {true, typeid(void), "GameObject"};
    else
        return {false, typeid(T), T::kTypeName};
}

/// References resolve once the whole scene is built: a path from a root of the file
/// ("Root/Child"), an id given in the file, or {"id", "path", "component"}.
template <class T>
struct FieldCodec<Ref<T>> {
    static void copy(Ref<T>& dst, const Ref<T>& src, const HandleRemap& remap) {
        auto it = remap.find(src.handle());
        dst = it == remap.end() ? src : Ref<T>::fromHandle(it->second);
    }
    static bool read(Ref<T>& dst, const nlohmann::json& j, FieldContext& ctx) {
        if (j.is_null()) {
            dst = nullptr;
            return true;
        }
        Ref<T>* slot = &dst;
        return ctx.deferReference(j, refTargetOf<T>(),
                                  [slot](Handle h) { *slot = Ref<T>::fromHandle(h); });
    }
    static nlohmann::json write(const Ref<T>& src, const FieldContext& ctx) {
        return ctx.referenceJson(src.handle());
    }
};

/// Lists are JSON arrays; a list read replaces the whole list.
template <class E>
struct FieldCodec<std::vector<E>> {
    static void copy(std::vector<E>& dst, const std::vector<E>& src, const HandleRemap& remap) {
        if constexpr (std::is_same_v<E, bool>) {
            dst = src;
        } else {
            dst.resize(src.size());
            for (size_t i = 0; i < src.size(); ++i)
                FieldCodec<E>::copy(dst[i], src[i], remap);
        }
    }
    static bool read(std::vector<E>& dst, const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_array()) return ctx.expected("an array", j);
        dst.clear();
        dst.resize(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            auto step = ctx.at(i);
            if constexpr (std::is_same_v<E, bool>) {
                bool b = false;
                ok = FieldCodec<bool>::read(b, j[i], ctx) && ok;
                dst[i] = b;
            } else {
                ok = FieldCodec<E>::read(dst[i], j[i], ctx) && ok;
            }
        }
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
