#pragma once
// A town map with a block to skip, three path nodes and an activity that names
// the last of them, a comment and every key the reader takes.
inline const char* townMapFixture() {
    return "{ \"classname\" \"worldspawn\" { \"classname\" \"PathNode\" } }\n"
           "{ \"classname\" \"PathNode\" \"origin\" \"0 0 0\" \"id\" \"P\" }\n"
           "{ \"classname\" \"PathNode\" \"origin\" \"100 0 0\" \"id\" \"Q\" \"neighbourActivity\" \"A\" }\n"
           "{ \"classname\" \"ActivityNode\" \"origin\" \"100 50 0\" \"id\" \"A\" \"next\" \"R\"\n"
           "  // \"wait\" \"99\"\n"
           "  \"wait\" \"4.5\" \"anim\" \"7\" }\n"
           "{ \"classname\" \"PathNode\" \"origin\" \"200 0 5\" \"id\" \"R\" }\n";
}
