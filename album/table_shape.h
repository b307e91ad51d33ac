#pragma once
// One tile of the album: remembers which catalogue entry it shows. Tiles made
// by the table builder carry their ID; a tile placed by hand takes it from its
// name (Shape-7 gets 7) at its first frame.
#include <string>

#include "engine/reflect.h"

class TableShape : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<TableShape>& type);

    void OnFirstFrame() override;

    // The integer after the first "-" of name, up to the next "-"; -1 when
    // there is none or it is not a whole decimal number.
    static int IdFromName(const std::string& name);

    int ID = -1;  // index of the catalogue entry; -1 until known
};
