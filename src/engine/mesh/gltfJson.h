#pragma once
// Typed reads of JSON members for the glTF reader. Each read returns false when a
// member is present with the wrong JSON type (or an index is out of range), so
// that the reader can refuse the document. An absent member leaves the output as
// it was (`jsonOptional*`), gives 0, an empty array or an empty object (`*OrZero`,
// `*OrEmpty`), or refuses the document (`jsonRequiredString`). Objects passed in
// must be JSON objects.
#include <rapidjson/document.h>

#include "engine/core/types.h"
#include "engine/mesh/gltfDocument.h"

typedef rapidjson::Value JsonValue;

// The member's value, or null when the object lacks it.
const JsonValue* jsonMember(const JsonValue& object, const char* name);

// An object member: null when absent, or an empty object.
bool jsonOptionalObject(const JsonValue& object, const char* name, const JsonValue** out);
bool jsonObjectOrEmpty(const JsonValue& object, const char* name, const JsonValue** out);
// An array member: null when absent, or an empty array.
bool jsonOptionalArray(const JsonValue& object, const char* name, const JsonValue** out);
bool jsonArrayOrEmpty(const JsonValue& object, const char* name, const JsonValue** out);

// An index into an array of `limit` elements: a JSON integer from 0 to limit - 1.
bool jsonIndex(const JsonValue& value, u32 limit, i32* out);
bool jsonOptionalIndex(const JsonValue& object, const char* name, u32 limit, i32* out);

bool jsonOptionalInt(const JsonValue& object, const char* name, i32* out);
bool jsonIntOrZero(const JsonValue& object, const char* name, i32* out);
bool jsonOptionalU32(const JsonValue& object, const char* name, u32* out);
bool jsonU32OrZero(const JsonValue& object, const char* name, u32* out);
bool jsonOptionalFloat(const JsonValue& object, const char* name, f32* out);
bool jsonFloatOrZero(const JsonValue& object, const char* name, f32* out);
bool jsonOptionalBool(const JsonValue& object, const char* name, u8* out);
// An array of exactly `n` numbers.
bool jsonOptionalFloats(const JsonValue& object, const char* name, f32* out, u32 n);
// An array of numbers of any length, appended to `out`.
bool jsonOptionalFloatList(const JsonValue& object, const char* name, DynamicArray<f32>* out);

// A string member copied into a new[] block with its NUL.
bool jsonOptionalString(const JsonValue& object, const char* name, char** out);
// A string member that must be present.
bool jsonRequiredString(const JsonValue& object, const char* name, const JsonValue** out);
// Byte-for-byte comparison, terminating NUL included.
bool jsonTextIs(const JsonValue& string, const char* text);

// A double narrowed to f32, with magnitudes beyond the float range going to infinity.
f32 jsonNarrow(f64 value);

// Fills `out` from element `component` of the accessor's "min" and "max"
// arrays, read by the component type; zero when either array is missing, or
// the element is not a number of the kind the type needs.
void readAccessorMinMax(GltfMinMax* out, u32 componentType, u32 component, const JsonValue* accessor);
