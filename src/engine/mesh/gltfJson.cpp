/*
 * Looks up members of a JSON object by name, checks their type and range, and stores them in plain
 * engine types. The reads by name go through jsonMember. The `*OrZero` forms store 0 and then run
 * the optional read, while the `*OrEmpty` forms run the optional read and then replace a null
 * result with a shared empty value. The float reads pass through jsonNarrow. readAccessorMinMax
 * differs from the rest in that it reports no failure: what it cannot read stays zero.
 */
#include "engine/mesh/gltfJson.h"

#include <float.h>
#include <math.h>
#include <string.h>

namespace {

// Static, so that the pointers jsonObjectOrEmpty hands out stay valid after it returns. Callers
// share this one value and get it as const.
const JsonValue& emptyObject() {
    static const JsonValue value(rapidjson::kObjectType);
    return value;
}

const JsonValue& emptyArray() {
    static const JsonValue value(rapidjson::kArrayType);
    return value;
}

}  // namespace

// FindMember needs a JSON object and gives the first match if a name occurs twice. The pointer
// refers into the document, so it is valid only while the document lives unchanged.
const JsonValue* jsonMember(const JsonValue& object, const char* name) {
    JsonValue::ConstMemberIterator found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// `*out` is set even when the result is false, and then points at a value of the wrong type, so
// callers must test the result before using it.
bool jsonOptionalObject(const JsonValue& object, const char* name, const JsonValue** out) {
    const JsonValue* value = jsonMember(object, name);
    *out = value;
    return !value || value->IsObject();
}

bool jsonObjectOrEmpty(const JsonValue& object, const char* name, const JsonValue** out) {
    if (!jsonOptionalObject(object, name, out)) {
        return false;
    }
    if (!*out) {
        *out = &emptyObject();
    }
    return true;
}

bool jsonOptionalArray(const JsonValue& object, const char* name, const JsonValue** out) {
    const JsonValue* value = jsonMember(object, name);
    *out = value;
    return !value || value->IsArray();
}

bool jsonArrayOrEmpty(const JsonValue& object, const char* name, const JsonValue** out) {
    if (!jsonOptionalArray(object, name, out)) {
        return false;
    }
    if (!*out) {
        *out = &emptyArray();
    }
    return true;
}

// IsInt looks at how the number was written: 3 passes, but 3.0 is stored as a double and is
// refused. A limit of 0 refuses every index, and `*out` is written only on success.
bool jsonIndex(const JsonValue& value, u32 limit, i32* out) {
    if (!value.IsInt()) {
        return false;
    }
    const i32 index = value.GetInt();
    if (index < 0 || u32(index) >= limit) {
        return false;
    }
    *out = index;
    return true;
}

// An absent member succeeds without touching `*out`, so a caller can preset -1 and later tell
// "absent" from index 0.
bool jsonOptionalIndex(const JsonValue& object, const char* name, u32 limit, i32* out) {
    const JsonValue* value = jsonMember(object, name);
    return !value || jsonIndex(*value, limit, out);
}

bool jsonOptionalInt(const JsonValue& object, const char* name, i32* out) {
    const JsonValue* value = jsonMember(object, name);
    if (!value) {
        return true;
    }
    if (!value->IsInt()) {
        return false;
    }
    *out = value->GetInt();
    return true;
}

bool jsonIntOrZero(const JsonValue& object, const char* name, i32* out) {
    *out = 0;
    return jsonOptionalInt(object, name, out);
}

bool jsonOptionalU32(const JsonValue& object, const char* name, u32* out) {
    const JsonValue* value = jsonMember(object, name);
    if (!value) {
        return true;
    }
    if (!value->IsUint()) {
        return false;
    }
    *out = value->GetUint();
    return true;
}

bool jsonU32OrZero(const JsonValue& object, const char* name, u32* out) {
    *out = 0;
    return jsonOptionalU32(object, name, out);
}

// The range is tested first because converting a double outside the float range is undefined in
// C++. For example 1e39 gives INFINITY and -1e39 gives -INFINITY. A NaN fails both comparisons and
// is converted as it is.
f32 jsonNarrow(f64 value) {
    if (value > f64(FLT_MAX)) {
        return INFINITY;
    }
    if (value < -f64(FLT_MAX)) {
        return -INFINITY;
    }
    return f32(value);
}

bool jsonOptionalFloat(const JsonValue& object, const char* name, f32* out) {
    const JsonValue* value = jsonMember(object, name);
    if (!value) {
        return true;
    }
    if (!value->IsNumber()) {
        return false;
    }
    *out = jsonNarrow(value->GetDouble());
    return true;
}

bool jsonFloatOrZero(const JsonValue& object, const char* name, f32* out) {
    *out = 0.0f;
    return jsonOptionalFloat(object, name, out);
}

bool jsonOptionalBool(const JsonValue& object, const char* name, u8* out) {
    const JsonValue* value = jsonMember(object, name);
    if (!value) {
        return true;
    }
    if (!value->IsBool()) {
        return false;
    }
    *out = value->GetBool() ? 1 : 0;
    return true;
}

bool jsonOptionalFloats(const JsonValue& object, const char* name, f32* out, u32 n) {
    const JsonValue* value = jsonMember(object, name);
    if (!value) {
        return true;
    }
    if (!value->IsArray() || value->Size() != n) {
        return false;
    }
    // All elements are checked before the first is stored, so a refused array leaves the caller's
    // defaults whole.
    for (u32 i = 0; i < n; ++i) {
        if (!(*value)[i].IsNumber()) {
            return false;
        }
    }
    for (u32 i = 0; i < n; ++i) {
        out[i] = jsonNarrow((*value)[i].GetDouble());
    }
    return true;
}

bool jsonOptionalFloatList(const JsonValue& object, const char* name, DynamicArray<f32>* out) {
    const JsonValue* value = jsonMember(object, name);
    if (!value) {
        return true;
    }
    if (!value->IsArray()) {
        return false;
    }
    out->reserve(value->Size());
    // Checks and appends in one pass: when an element is refused, the numbers before it are
    // already in `out`.
    for (u32 i = 0; i < value->Size(); ++i) {
        if (!(*value)[i].IsNumber()) {
            return false;
        }
        out->push(jsonNarrow((*value)[i].GetDouble()));
    }
    return true;
}

bool jsonOptionalString(const JsonValue& object, const char* name, char** out) {
    const JsonValue* value = jsonMember(object, name);
    if (!value) {
        return true;
    }
    if (!value->IsString()) {
        return false;
    }
    const u32 length = value->GetStringLength();
    // The sum is made in 64 bits so that the largest 32-bit length cannot wrap to 0. The caller
    // owns the block.
    char* copy = new char[u64(length) + 1];
    memcpy(copy, value->GetString(), length);
    copy[length] = 0;
    *out = copy;
    return true;
}

bool jsonRequiredString(const JsonValue& object, const char* name, const JsonValue** out) {
    const JsonValue* value = jsonMember(object, name);
    *out = value;
    return value && value->IsString();
}

// The lengths are compared first, which keeps memcmp inside both strings and stops a prefix from
// matching: "VEC" is not "VEC3".
bool jsonTextIs(const JsonValue& string, const char* text) {
    const u64 length = strlen(text);
    return string.GetStringLength() == length && memcmp(string.GetString(), text, length) == 0;
}

void readAccessorMinMax(GltfMinMax* out, u32 componentType, u32 component, const JsonValue* accessor) {
    out->ints[0] = 0;
    out->ints[1] = 0;
    if (!accessor || !accessor->IsObject()) {
        return;
    }
    // Slot 0 of the result holds the minimum and slot 1 the maximum. If either array is missing,
    // both slots stay zero.
    const JsonValue* arrays[2] = {jsonMember(*accessor, "min"), jsonMember(*accessor, "max")};
    if (!arrays[0] || !arrays[1]) {
        return;
    }
    for (u32 k = 0; k < 2; ++k) {
        // An array too short for this component leaves only its own slot unset; the other is still
        // read.
        if (!arrays[k]->IsArray() || component >= arrays[k]->Size()) {
            continue;
        }
        const JsonValue& element = (*arrays[k])[component];
        // Integer types keep the low bits of the stored integer.
        u32 bits = 0;
        // Both tests are needed to cover the 32-bit values: -5 passes only IsInt, and 3000000000
        // only IsUint. A fraction or a larger integer passes neither.
        const bool integer = element.IsInt() || element.IsUint();
        if (element.IsInt()) {
            bits = u32(element.GetInt());
        } else if (element.IsUint()) {
            bits = element.GetUint();
        }
        switch (componentType) {
        case 5120:
        case 5121:
            // Narrowing keeps the bit pattern, so -1 is stored as 255 here and as 65535 in the
            // 16-bit case.
            if (integer) {
                out->bytes[k] = u8(bits);
            }
            break;
        case 5122:
        case 5123:
            if (integer) {
                out->shorts[k] = u16(bits);
            }
            break;
        case 5125:
            if (integer) {
                out->ints[k] = bits;
            }
            break;
        case 5126:
            // Integers count as numbers too, so a bound written as 1 is stored as 1.0.
            if (element.IsNumber()) {
                out->floats[k] = jsonNarrow(element.GetDouble());
            }
            break;
        default:
            break;
        }
    }
}
