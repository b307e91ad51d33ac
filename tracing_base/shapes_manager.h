#pragma once
// The shape catalogues: the ordered shapes a screen can trace, and the index
// of the one selected, shared by every screen.
//
// A catalogue script registers itself when created and then destroys its own
// object: its entries are copied into storage the class owns, so they stay
// reachable through instance after the object is gone (and across scene
// changes), until a catalogue created in a later frame replaces them.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/instance_slot.h"
#include "engine/prefab.h"
#include "engine/reflect.h"
#include "engine/world.h"

enum class StarsNumber { ZERO = 0, ONE = 1, TWO = 2, THREE = 3 };

// The three catalogue classes are alike but for their own statics.
template <class Derived>
class ShapeCatalogue : public engine::Script {
  public:
    // One catalogue entry.
    struct Shape {
        using StarsNumber = ::StarsNumber;

        // The traceable shape's template; a file's is built when first shown.
        engine::Prefab gamePrefab;
        std::shared_ptr<engine::AudioClip> clip;  // the spoken name
        int starsTimePeriod = 15;                 // seconds, for the star rating
        StarsNumber starsNumber = StarsNumber::ZERO;
        bool isLocked = true;
        // What the shape is called in the instruction ("letter", "number");
        // empty: the screen's own label.
        std::string label;
        // The album starts a new page at this entry, so a family of shapes
        // (the small letters, the numbers from 10) has pages of its own.
        bool newPage = false;

        // Index of the current shape; lives as long as the process.
        static inline int selectedShapeID = 0;

        static void Reflect(engine::RecordBuilder<Shape>& r) {
            r.Field("gamePrefab", &Shape::gamePrefab)
                .Field("clip", &Shape::clip)
                .Field("starsTimePeriod", &Shape::starsTimePeriod)
                .Field("starsNumber", &Shape::starsNumber,
                       {{"ZERO", 0}, {"ONE", 1}, {"TWO", 2}, {"THREE", 3}})
                .Field("isLocked", &Shape::isLocked)
                .Field("label", &Shape::label)
                .Field("newPage", &Shape::newPage);
        }
    };

    // What the registration keeps of the registered catalogue.
    struct Registered {
        std::vector<Shape> shapes;
        // The entry at selectedShapeID (throws std::out_of_range outside the list).
        Shape& GetCurrentShape() { return shapes.at(static_cast<size_t>(Shape::selectedShapeID)); }
    };

    static void Reflect(engine::TypeBuilder<Derived>& t) {
        t.Field("shapes", static_cast<std::vector<Shape> Derived::*>(&ShapeCatalogue::shapes));
    }

    ShapeCatalogue() = default;
    ShapeCatalogue(const ShapeCatalogue& other) : engine::Script(other), shapes(other.shapes) {}

    std::vector<Shape> shapes;
    Shape& GetCurrentShape() { return shapes.at(static_cast<size_t>(Shape::selectedShapeID)); }

    static inline std::string shapePrefix = "Numbers";
    // The registered catalogue's entries; null until one registers.
    static inline engine::InstanceSlot<Derived, Registered> instance;

    void OnCreate() override {
        // The holder is gone once its object is destroyed at the end of this
        // frame, so a catalogue of a later frame replaces it and one of the same
        // frame does not.
        instance.Claim(static_cast<Derived&>(*this), Registered{shapes});
        world().Destroy(gameObject());
    }
};

class ShapesManager final : public ShapeCatalogue<ShapesManager> {};
// Placed in scenes and registered like ShapesManager; nothing reads them.
class ShapesManager2 final : public ShapeCatalogue<ShapesManager2> {};
class ShapesManagerAlphabets final : public ShapeCatalogue<ShapesManagerAlphabets> {};

// Registers the three catalogue scripts (called by the album's registration).
void RegisterCatalogueScripts();
