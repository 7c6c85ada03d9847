#pragma once
// The language text files: a table of eleven self-relative offsets (signed 32-bit,
// little-endian; 0 for none) to the code-point set and to ten NUL-terminated UTF-8
// texts. Every text is drawn as a printf format, so a file is only taken when its
// texts are formats the game can hand over safely.
#include "engine/core/types.h"

enum LanguageText : u32 {
    TEXT_PLAY_BUTTON = 1,       // menuButton on the menu screen
    TEXT_BACK_TO_MENU = 2,      // menuButton on the end screen
    TEXT_CONTINUE = 3,          // the intro's button and pauseButton
    TEXT_SECONDS_PLAYED = 4,    // takes one int: the whole seconds played
    TEXT_STEPS_LEFT = 5,        // takes one int: the countdown
    TEXT_MENU_LINE_LAST = 6,    // the menu's three lines, drawn 8, 7, 6
    TEXT_MENU_LINE_MIDDLE = 7,
    TEXT_MENU_LINE_FIRST = 8,
    TEXT_UNMARKED_MESSAGE = 9,  // after a click on an unmarked person
    TEXT_END = 10,              // the end screen
};

constexpr u32 kLanguageEntryCount = 11;
constexpr u32 kLanguageTextCount = 10;
constexpr u32 kLanguageFileCodeLength = 2;
// The file name: the last two characters are replaced by the language code.
constexpr const char kLanguageFileTemplate[] = "data/Lissmere/en";

// True when the whole file can be used: the table and the code-point set lie inside
// it, every code point is a Unicode scalar value, all ten texts are present,
// NUL-terminated inside the file and valid UTF-8, texts 4 and 5 hold exactly one
// "%d" and every other text no conversion ("%%" is a plain percent sign).
bool checkLanguageFile(const u8* bytes, u64 size);

// The readers below expect a file that checkLanguageFile accepted.
u32 languageCodePointCount(const u8* file);
u32 languageCodePoint(const u8* file, u32 index);
// The text of entry 1 to 10, or null when its offset is 0.
const char* languageText(const u8* file, u32 entry);

// Writes the file name for a language code (two characters) into `out`, which holds
// at least sizeof(kLanguageFileTemplate) bytes.
void languageFileName(char first, char second, char* out);
