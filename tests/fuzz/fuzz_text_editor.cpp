// Any bytes as a place file and the keys typed in the place text editor:
// the input up to its first FF byte is the place file in use, each byte
// after it one key (the first 64). The first place's block is read into
// the edit buffer, edited key by key and saved back through the place work
// file; whatever the result, every place's offset still points at a block
// of the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "mapdata/place_file.h"
#include "mapdata/text_lines.h"
#include "texteditor/edit_buffer.h"
#include "texteditor/place_block.h"

constexpr int kMostKeys = 64;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzProgram fuzz("fuzz-editor");
    fuzz.freshStart();
    tolvane::Program& program = fuzz.program();
    tolvane::MapData& map = program.map;
    tolvane::MapFiles& files = program.files;
    pc::Dos& dos = fuzz.dos();
    const uint8_t* split = std::find(data, data + size, 0xFF);
    fuzz.writeFile("IN.PL", data, static_cast<size_t>(split - data));
    files.PlaceFileName = "IN.PL";
    tolvane::ScriptedDialogue ui;
    const int handle = dos.open("IN.PL", pc::OpenMode::Read);
    if (handle < 0 || !tolvane::readPlaceFile(map, files, dos, handle, ui)) std::abort();
    if (map.placeCount == 0) return 0;

    auto buffer = std::make_unique<tolvane::EditBuffer>();
    if (tolvane::readPlaceBlock(map, files, dos, 0, *buffer) != tolvane::BlockRead::Read) return 0;
    // Each key redraws rows of the screen: a few dozen keys reach every
    // edit the buffer knows, many more only slow the search down.
    const uint8_t* key = split == data + size ? split : split + 1;
    for (int typed = 0; key < data + size && typed < kMostKeys; ++key, ++typed)
        tolvane::editKey(*buffer, program.screen, *key);
    const tolvane::BlockSave saved = tolvane::savePlaceBlock(map, files, dos, 0, *buffer);
    (void)saved;

    // Every offset names the start of a separator line of the file in use.
    const int in = dos.open("IN.PL", pc::OpenMode::Read);
    if (in < 0) std::abort();
    tolvane::DosLineReader reader(dos, in);
    std::string line;
    for (int i = 0; i < map.placeCount; ++i) {
        const int32_t offset = map.places[static_cast<size_t>(i)].textOffset;
        if (offset < 0) continue;
        if (!reader.seek(offset) || !reader.next(line) || !tolvane::isSeparatorLine(line)) std::abort();
    }
    dos.close(in);
    return 0;
}
