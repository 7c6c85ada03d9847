/*
 * Gives each String its own malloc'd copy of its text. Copying goes through assign, moving hands
 * the pointer over and leaves the source null, and release frees what is held.
 */
#include "game/ownedString.h"

#include <stdlib.h>
#include <string.h>

#include "engine/containers/allocationFailure.h"

String::String(const String& source) {
    if (source.text) {
        assign(source.text, source.length);
    }
}

String::String(String&& source) noexcept : text(source.text), length(source.length) {
    source.text = nullptr;
    source.length = 0;
}

String& String::operator=(const String& source) {
    if (this != &source) {
        if (source.text) {
            assign(source.text, source.length);
        } else {
            // assign would copy from the null pointer, so a source without text empties this
            // String instead.
            release();
        }
    }
    return *this;
}

String& String::operator=(String&& source) noexcept {
    if (this != &source) {
        release();
        text = source.text;
        length = source.length;
        source.text = nullptr;
        source.length = 0;
    }
    return *this;
}

String::~String() {
    release();
}

void String::assign(const char* source, u64 sourceLength) {
    char* copy = static_cast<char*>(malloc(size_t(sourceLength) + 1));
    if (!copy) {
        dynamicArrayAllocationFailed(sourceLength + 1, 1);
    }
    memcpy(copy, source, size_t(sourceLength));
    copy[sourceLength] = 0;
    // The old text goes only after the copy is made, so `source` may point into it.
    release();
    text = copy;
    // A NUL inside the source ends the text early: 4 bytes "ab\0c" give length 2.
    length = strlen(copy);
}

void String::release() {
    ::free(text);
    text = nullptr;
    length = 0;
}
