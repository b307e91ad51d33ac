/*
 * Keeps each shape's progress as separate entries in the current world's preferences. Every save
 * and read asks Store() for them afresh and builds its key on ShapeKey, so nothing is cached
 * between calls. Savers convert or clamp the value, set it and then call Save; getters test HasKey
 * first, so a missing entry yields the getter's own default.
 */
#include "tracing_base/data_manager.h"

#include <algorithm>

#include "engine/prefs.h"
#include "engine/world.h"
#include "tracing_base/common_util.h"

namespace {

// Keys always use ShapesManager's prefix, whichever catalogue a screen holds.
std::string ShapeKey(int id) {
    // shapePrefix can be reassigned, and entries saved under one prefix are not found under
    // another; with "Numbers" and 4 this gives Numbers-Shape-4.
    return ShapesManager::shapePrefix + "-Shape-" + std::to_string(id);
}

// With no world there is no store: reads give the defaults, writes are dropped.
engine::Prefs* Store() {
    engine::World* world = engine::World::Current();
    return world ? &world->prefs() : nullptr;
}

}  // namespace

std::string DataManager::GetStarsStrKey(int ID) {
    return ShapeKey(ID) + "-Stars";
}

std::string DataManager::GetLockedStrKey(int ID) {
    return ShapeKey(ID) + "-isLocked";
}

std::string DataManager::GetPathStrKey(int shapeID, int from, int to) {
    // The order of the ends matters: 1 and 2 name a different entry from 2 and 1.
    return ShapeKey(shapeID) + "-Path-" + std::to_string(from) + "-" + std::to_string(to);
}

void DataManager::SaveShapeStars(int ID, StarsNumber stars) {
    engine::Prefs* store = Store();
    if (!store) return;
    store->SetInt(GetStarsStrKey(ID), CommonUtil::ShapeStarsNumberEnumToIntNumber(stars));
    store->Save();
}

StarsNumber DataManager::GetShapeStars(int ID) {
    engine::Prefs* store = Store();
    const std::string key = GetStarsStrKey(ID);
    if (!store || !store->HasKey(key)) return StarsNumber::ZERO;
    return CommonUtil::IntNumberToShapeStarsNumberEnum(store->GetInt(key));
}

bool DataManager::IsShapeLocked(int ID) {
    engine::Prefs* store = Store();
    const std::string key = GetLockedStrKey(ID);
    // A missing entry means unlocked even though a catalogue entry's own isLocked starts as true.
    if (!store || !store->HasKey(key)) return false;
    return CommonUtil::ZeroOneToTrueFalseBool(store->GetInt(key));
}

void DataManager::SaveShapeLockedStatus(int ID, bool isLocked) {
    engine::Prefs* store = Store();
    if (!store) return;
    store->SetInt(GetLockedStrKey(ID), CommonUtil::TrueFalseBoolToZeroOne(isLocked));
    store->Save();
}

void DataManager::SaveShapePathColor(int ID, int from, int to, engine::Color color) {
    engine::Prefs* store = Store();
    if (!store) return;
    store->SetString(GetPathStrKey(ID, from, to), CommonUtil::ColorToStringRGBA(color));
    store->Save();
}

engine::Color DataManager::GetShapePathColor(int ID, int from, int to) {
    engine::Prefs* store = Store();
    const std::string key = GetPathStrKey(ID, from, to);
    // White stands for a missing entry or store only; stored text that cannot be read comes back
    // as StringRGBAToColor's all-zero colour.
    if (!store || !store->HasKey(key)) return {1, 1, 1, 1};
    return CommonUtil::StringRGBAToColor(store->GetString(key));
}

std::string DataManager::GetAccuracyStrKey(int ID) {
    return ShapeKey(ID) + "-Accuracy";
}

void DataManager::SaveShapeAccuracy(int ID, int percent) {
    engine::Prefs* store = Store();
    if (!store) return;
    store->SetInt(GetAccuracyStrKey(ID), std::clamp(percent, 0, 100));
    store->Save();
}

std::optional<int> DataManager::GetShapeAccuracy(int ID) {
    engine::Prefs* store = Store();
    const std::string key = GetAccuracyStrKey(ID);
    if (!store || !store->HasKey(key)) return std::nullopt;
    // Clamped on reading too, since the range holds only for values that went through
    // SaveShapeAccuracy.
    return std::clamp(store->GetInt(key), 0, 100);
}

void DataManager::ResetGame() {}
