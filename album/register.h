#pragma once
// Registers the album's scene scripts (catalogue, progress, dialogs, slider, table).
void RegisterAlbumScripts();
