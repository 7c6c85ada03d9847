/*
 * Walks the export table of a 64-bit PE file held in memory as raw file bytes, not as a loaded
 * module. Addresses inside the file are relative to the loaded image, so each step, from the
 * export directory to the name table to a single name, first goes through fileOffsetOf to become a
 * position in the bytes.
 */
#include "peExports.h"

#include <windows.h>

#include <algorithm>

namespace {

// The file offset of a relative virtual address, through the section table.
bool fileOffsetOf(const std::vector<uint8_t>& image, const IMAGE_NT_HEADERS64* headers, uint32_t rva, uint32_t* offset) {
    const IMAGE_SECTION_HEADER* sections = IMAGE_FIRST_SECTION(headers);
    for (uint32_t i = 0; i < headers->FileHeader.NumberOfSections; ++i) {
        const IMAGE_SECTION_HEADER& section = sections[i];
        // The two sizes can differ either way, through zero-filled data or file alignment, so the
        // larger one bounds the section.
        const uint32_t size = std::max(section.Misc.VirtualSize, section.SizeOfRawData);
        // With a section at address 0x2000 stored at file offset 0x800, rva 0x2010 gives 0x2010 -
        // 0x2000 + 0x800 = 0x810.
        if (rva >= section.VirtualAddress && rva < section.VirtualAddress + size) {
            *offset = rva - section.VirtualAddress + section.PointerToRawData;
            return *offset < image.size();
        }
    }
    return false;
}

} // namespace

bool exportedNames(const std::vector<uint8_t>& image, std::vector<std::string>* names, uint32_t* functionCount) {
    if (image.size() < sizeof(IMAGE_DOS_HEADER)) return false;
    const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image.data());
    if (dos->e_magic != IMAGE_DOS_SIGNATURE || uint64_t(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS64) > image.size()) {
        return false;
    }
    const IMAGE_NT_HEADERS64* headers = reinterpret_cast<const IMAGE_NT_HEADERS64*>(image.data() + dos->e_lfanew);
    if (headers->Signature != IMAGE_NT_SIGNATURE) return false;
    const IMAGE_DATA_DIRECTORY& directory = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    uint32_t offset = 0;
    if (!fileOffsetOf(image, headers, directory.VirtualAddress, &offset)) return false;
    const IMAGE_EXPORT_DIRECTORY* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(image.data() + offset);
    *functionCount = exports->NumberOfFunctions;
    uint32_t namesOffset = 0;
    if (!fileOffsetOf(image, headers, exports->AddressOfNames, &namesOffset)) return false;
    // Names are appended, and those read before a failure stay in `names`. Functions exported by
    // ordinal alone have no entry here, so functionCount can exceed the number of names.
    for (uint32_t i = 0; i < exports->NumberOfNames; ++i) {
        const uint32_t nameRva = *reinterpret_cast<const uint32_t*>(image.data() + namesOffset + i * 4);
        uint32_t nameOffset = 0;
        if (!fileOffsetOf(image, headers, nameRva, &nameOffset)) return false;
        names->push_back(reinterpret_cast<const char*>(image.data() + nameOffset));
    }
    return true;
}

