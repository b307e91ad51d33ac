/*
 * Keeps preferences in a map read from the backend at construction, and writes the whole map back
 * on Save. An open Batch turns Save into a pending mark, and the outermost batch does the write
 * when it ends.
 */
#include "engine/prefs.h"

namespace engine {

Prefs::Prefs(std::shared_ptr<PrefsBackend> backend) : backend_(std::move(backend)) {
    if (backend_) values_ = backend_->Load();
}

bool Prefs::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // The type is checked rather than converted: a stored "5" is not read as 5.
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
    values_[key] = value;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
}

void Prefs::DeleteKey(const std::string& key) {
    values_.erase(key);
}

bool Prefs::Save() {
    if (batchDepth_ > 0) {
        savePending_ = true;
        // The real result of the write comes from the outermost Commit.
        return backend_ != nullptr;
    }
    return backend_ ? backend_->Save(values_) : false;
}

bool Prefs::EndBatch() {
    // With two nested batches the inner end lowers the depth from 2 to 1 and returns; the outer
    // one reaches 0 and writes if a save was asked for.
    if (--batchDepth_ > 0 || !savePending_) return true;
    savePending_ = false;
    return Save();
}

Prefs::Batch::Batch(Prefs& prefs) : prefs_(&prefs) {
    ++prefs_->batchDepth_;
}

Prefs::Batch::~Batch() {
    Commit();
}

bool Prefs::Batch::Commit() {
    if (!prefs_) return true;
    Prefs* prefs = prefs_;
    // Cleared first, so the destructor after an explicit Commit does not lower the depth a second
    // time.
    prefs_ = nullptr;
    return prefs->EndBatch();
}

}  // namespace engine
