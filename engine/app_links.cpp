/*
 * Keeps one process-wide set of links, which SetAppLinks replaces whole and GetAppLinks exposes by
 * reference.
 */
#include "engine/app_links.h"

#include <utility>

namespace engine {
namespace {
AppLinks& Links() {
    static AppLinks links;
    return links;
}
}  // namespace

void SetAppLinks(AppLinks links) {
    Links() = std::move(links);
}

const AppLinks& GetAppLinks() {
    return Links();
}

}  // namespace engine
