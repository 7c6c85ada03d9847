#pragma once
// The program folder's normal form, on text of any code unit: each
// "/<dir>/../" step found from the third unit on is collapsed into "/", the
// scan going on right after the '/' kept; a step with no '/' before it stays;
// then a leading "./" is dropped. D:/a/b/../c/ -> D:/a/c/, ./x/ -> x/,
// D:/../x/ unchanged.
template <typename C>
void normalizePathText(C* text) {
    if (!text || !text[0] || !text[1]) return;
    for (unsigned i = 2; text[i]; ++i) {
        if (text[i] != '/' || text[i + 1] != '.' || text[i + 2] != '.' || text[i + 3] != '/') continue;
        int slash = int(i) - 1;
        while (slash >= 0 && text[slash] != '/') --slash;
        if (slash < 0) continue;
        C* to = text + slash + 1;
        const C* from = text + i + 4;
        while ((*to++ = *from++) != 0) {
        }
        // The loop's ++i makes the scan go on right after the '/' kept.
        i = unsigned(slash);
    }
    if (text[0] == '.' && text[1] == '/') {
        C* to = text;
        const C* from = text + 2;
        while ((*to++ = *from++) != 0) {
        }
    }
}
