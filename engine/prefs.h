#pragma once
// The preferences store: a map of integer and string values loaded once at
// start. Set changes the map only; Save makes the map durable through the
// backend. A missing integer reads 0; a key stored with the other type reads
// the default of the type asked for.
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace engine {

using PrefValue = std::variant<int, std::string>;
using PrefMap = std::map<std::string, PrefValue>;

// Where the map is kept between runs.
class PrefsBackend {
  public:
    virtual ~PrefsBackend() = default;
    // Reads every stored value. A backend that cannot read its store starts empty
    // (and says so in the log) rather than failing.
    virtual PrefMap Load() = 0;
    // Makes the whole map durable in one step; false (with a log line) on failure.
    virtual bool Save(const PrefMap& values) = 0;
};

// Keeps values in memory only; Save keeps a copy that a new store on the same
// backend loads again, so tests can close and reopen.
class MemoryPrefsBackend : public PrefsBackend {
  public:
    PrefMap Load() override { return saved_; }
    bool Save(const PrefMap& values) override {
        saved_ = values;
        ++saves_;
        return true;
    }
    const PrefMap& Saved() const { return saved_; }
    int SaveCount() const { return saves_; }

  private:
    PrefMap saved_;
    int saves_ = 0;
};

class Prefs {
  public:
    explicit Prefs(std::shared_ptr<PrefsBackend> backend);
    bool HasKey(const std::string& key) const;
    // Missing key or a string stored there reads defaultValue.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    // Missing key or an integer stored there reads defaultValue.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    // Writes the map through the backend; false when the backend failed.
    // Inside a batch it only marks the map for the batch's one write.
    bool Save();
    const PrefMap& Values() const { return values_; }

    // Groups the saves of one step (say, a shape's completion) into one
    // backend write: all of them become durable together or none does, and
    // the store pays for one commit. Batches nest; the outermost one writes.
    class Batch {
      public:
        explicit Batch(Prefs& prefs);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Ends the batch now; the result of its write (true when nothing
        // asked to be saved). Later calls and the destructor do nothing.
        bool Commit();

      private:
        Prefs* prefs_;
    };

  private:
    bool EndBatch();

    std::shared_ptr<PrefsBackend> backend_;
    PrefMap values_;
    int batchDepth_ = 0;
    bool savePending_ = false;
};

}  // namespace engine
