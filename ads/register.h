#pragma once
// Registers the consent, connectivity and ad scripts.
void RegisterAdsScripts();
