/*
 * Ties a tile to its catalogue entry, reading the index from the object's name when none was set.
 */
#include "album/table_shape.h"

#include <algorithm>
#include <charconv>

void TableShape::Reflect(engine::TypeBuilder<TableShape>& type) {
    type.Field("ID", &TableShape::ID);
}

int TableShape::IdFromName(const std::string& name) {
    const size_t first = name.find('-');
    if (first == std::string::npos) return -1;
    const size_t begin = first + 1;
    // Without a second dash, find returns npos and min cuts it to the name's length.
    const size_t end = std::min(name.find('-', begin), name.size());
    int value = -1;
    const char* from = name.data() + begin;
    const char* to = name.data() + end;
    auto [stop, error] = std::from_chars(from, to, value);
    // "Shape-12-3" gives 12, while "Shape-7a" and "Shape-" give -1.
    if (error != std::errc() || stop != to || from == to) return -1;
    return value;
}

void TableShape::OnFirstFrame() {
    // A malformed name keeps -1: such a tile opens nothing rather than the wrong shape.
    if (ID == -1) ID = IdFromName(gameObject().name());
}
