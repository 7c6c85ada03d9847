#pragma once
// Changes made to a JSON text through a parsed document, for broken variants of
// valid fixtures.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string.h>

#include <string>

#include "engine/core/types.h"

template <typename Edit>
std::string editJson(const std::string& text, Edit edit) {
    rapidjson::Document document;
    document.Parse(text.c_str());
    edit(document);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return buffer.GetString();
}

// Splits a binary glTF file made by glbBytes into its JSON text and binary data.
inline void splitGlb(const std::string& glb, std::string* json, std::string* binary) {
    u32 jsonLength, binaryLength;
    memcpy(&jsonLength, glb.data() + 12, 4);
    memcpy(&binaryLength, glb.data() + 20 + jsonLength, 4);
    *json = glb.substr(20, jsonLength);
    *binary = glb.substr(28 + jsonLength, binaryLength);
}

// Sets (or adds) a member of a JSON object.
template <typename T>
void setMember(rapidjson::Document& document, rapidjson::Value& object, const char* name, T value) {
    rapidjson::Value v(value);
    if (object.HasMember(name)) {
        object[name] = v;
    } else {
        object.AddMember(rapidjson::Value(name, document.GetAllocator()), v, document.GetAllocator());
    }
}

inline void setMember(rapidjson::Document& document, rapidjson::Value& object, const char* name, const char* text) {
    rapidjson::Value v(text, document.GetAllocator());
    if (object.HasMember(name)) {
        object[name] = v;
    } else {
        object.AddMember(rapidjson::Value(name, document.GetAllocator()), v, document.GetAllocator());
    }
}

// Sets a member to a value given as JSON text.
inline void setMemberJson(rapidjson::Document& document, rapidjson::Value& object, const char* name,
                          const char* json) {
    rapidjson::Document parsed(&document.GetAllocator());
    parsed.Parse(json);
    rapidjson::Value v(parsed, document.GetAllocator());
    if (object.HasMember(name)) {
        object[name] = v;
    } else {
        object.AddMember(rapidjson::Value(name, document.GetAllocator()), v, document.GetAllocator());
    }
}
