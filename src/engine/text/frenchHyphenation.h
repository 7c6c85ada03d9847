#pragma once
// The French hyphenation rule of word wrapping: a word breaks before a consonant
// that follows a vowel (never before an x), and between two equal consonants.
// Only small letters count; capitals are neither consonants nor vowels.
#include "engine/core/types.h"

// b c d f g h j k l m n p q r s t v w x z and ç.
bool isConsonant(u32 codePoint);

// a e i o u y, à â æ è é ê ë î ï ô ù û ü ÿ and œ.
bool isVowel(u32 codePoint);

// Whether a word may break before `current`, which follows `previous`.
bool isHyphenationPoint(u32 previous, u32 current);
