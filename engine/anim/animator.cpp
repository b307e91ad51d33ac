/*
 * Plays animator controllers, one frame at a time. StepAnimators lists the ids of the running
 * animators and resets the others through Skip, then calls Advance on those still running. Advance
 * takes a transition, moves state time, writes the clip's curves and raises the events passed on
 * the way. Curves and events can run hooks that call back into the same Animator, so the steps
 * share a counter, entries_, which Enter raises: a changed count means the state was entered anew
 * and the rest of the frame's work is stale.
 */
#include "engine/anim/animator.h"

#include <cmath>
#include <cstdio>

#include "engine/anim/anim_properties.h"
#include "engine/log.h"
#include "engine/script.h"
#include "engine/world.h"

namespace engine {

std::string AnimatorHistoryEntry::Describe() const {
    // The enum value is the index here, so the names must stay in the order of
    // AnimatorHistoryEntry::Kind.
    static const char* const kKinds[] = {"SetTrigger", "ResetTrigger", "SetBool",
                                         "Play",       "Transition",   "Event"};
    char head[64];
    std::snprintf(head, sizeof head, "frame %llu t=%.3f ", frame, time);
    std::string out = head;
    out += kKinds[static_cast<int>(kind)];
    out += " " + name;
    if (!value.IsNone()) out += " " + value.Describe();
    return out;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    state_ = -1;
    stateTime_ = 0;
    atEntry_ = true;
    hasRun_ = false;
    if (!controller_) return;
    // Builds one flag per parameter in the controller's order, since conditions address values_ by
    // parameter index. Triggers start cleared.
    for (const AnimatorParameter& p : controller_->parameters)
        values_.push_back(p.type == ParameterType::Bool && p.defaultValue);
    Enter(controller_->defaultState);
}

// --- parameters ---

void Animator::SetTrigger(const std::string& name) {
    // An unknown name or a missing controller gives -1 after a log line, and then neither the
    // flags nor the history change.
    int i = Parameter(name, ParameterType::Trigger);
    if (i < 0) return;
    values_[i] = 1;
    Record(AnimatorHistoryEntry::Kind::SetTrigger, name, {});
}

void Animator::ResetTrigger(const std::string& name) {
    int i = Parameter(name, ParameterType::Trigger);
    if (i < 0) return;
    values_[i] = 0;
    Record(AnimatorHistoryEntry::Kind::ResetTrigger, name, {});
}

bool Animator::IsTriggerSet(const std::string& name) const {
    int i = Parameter(name, ParameterType::Trigger);
    return i >= 0 && values_[i];
}

void Animator::SetBool(const std::string& name, bool value) {
    int i = Parameter(name, ParameterType::Bool);
    if (i < 0) return;
    values_[i] = value;
    Record(AnimatorHistoryEntry::Kind::SetBool, name, Value(value));
}

bool Animator::GetBool(const std::string& name) const {
    int i = Parameter(name, ParameterType::Bool);
    return i >= 0 && values_[i];
}

int Animator::Parameter(const std::string& name, ParameterType type) const {
    if (!controller_) {
        WarnOnce(Where() + ": no controller, parameter '" + name + "' ignored");
        return -1;
    }
    int i = controller_->FindParameter(name);
    if (i < 0) {
        WarnOnce(Where() + ": no parameter '" + name + "'");
        return -1;
    }
    // Triggers and bools share one flag each: the scenes set a trigger with
    // SetTrigger and clear it with SetBool(false), and set bools as triggers.
    (void)type;
    return i;
}

// --- states ---

void Animator::Play(const std::string& stateName) {
    if (!controller_) {
        WarnOnce(Where() + ": no controller, cannot play '" + stateName + "'");
        return;
    }
    int i = controller_->FindState(stateName);
    if (i < 0) {
        WarnOnce(Where() + ": no state '" + stateName + "'");
        return;
    }
    // Played while not running: this is the state to resume in, not one to reset.
    if (!enabled || !Owner() || !Owner()->activeInHierarchy()) hasRun_ = false;
    const bool starts = i != state_;
    // Playing the current state skips Enter, so entries_ stays the same and an event that does
    // this does not cut off the events after it.
    if (starts) Enter(i);
    Record(AnimatorHistoryEntry::Kind::Play, stateName, Value(starts));
}

std::string Animator::CurrentStateName() const {
    return controller_ && state_ >= 0 ? controller_->states[state_].name : std::string();
}

double Animator::NormalizedTime() const {
    if (!controller_ || state_ < 0) return 0;
    const auto& clip = controller_->states[state_].clip;
    // An empty state reports 1, the same as a clip of no length.
    return clip ? clip->NormalizedTime(stateTime_) : 1.0;
}

// Every change of state goes through here. Counting entries, not comparing state indices, also
// reveals a state that was entered again from itself.
void Animator::Enter(int state) {
    state_ = state;
    stateTime_ = 0;
    atEntry_ = true;
    ++entries_;
}

// --- the frame ---

void Animator::Skip() {
    // Only the first skip after a run resets. Later skips leave the state alone, and so does a
    // skip after Play on a stopped animator, which clears hasRun_ to keep the state it picked.
    if (!hasRun_) return;
    hasRun_ = false;
    if (controller_) Enter(controller_->defaultState);
}

void Animator::Advance(float dt) {
    if (!controller_ || state_ < 0) return;
    // The negated test also catches NaN. A negative, NaN or infinite step becomes 0: transitions
    // and curves still run, but state time stands still.
    if (!(dt >= 0) || std::isinf(dt)) dt = 0;
    // Set before any hook runs, so that a Play made by a hook on an animator it has just disabled
    // can clear it again.
    hasRun_ = true;
    // Held here: hooks run by curves or events may swap the controller.
    const std::shared_ptr<const AnimatorController> controller = controller_;
    // Comes before the time step, so a state entered now already gets this frame's time: with dt
    // 0.02 and speed 2 it goes from 0 to 0.04.
    TakeTransition();
    const AnimatorState& state = controller->states[state_];
    const double from = stateTime_;
    stateTime_ += static_cast<double>(dt) * state.speed;
    // Read and cleared before the hooks run. If a hook enters a state, atEntry_ is set again and
    // must survive until the next frame.
    const bool includeFrom = atEntry_;
    atEntry_ = false;
    if (!state.clip) return;
    const std::shared_ptr<const AnimationClip> clip = state.clip;
    const unsigned long long entry = entries_;
    ApplyCurves(*clip, clip->SampleTime(stateTime_));
    // When a curve led to a new state, stateTime_ belongs to that state and no longer forms a
    // window with from, so this clip's events are dropped.
    if (entries_ == entry) RaiseEvents(*clip, from, stateTime_, includeFrom);
}

bool Animator::Ready(const AnimatorTransition& t) const {
    if (t.hasExitTime) {
        const auto& clip = controller_->states[state_].clip;
        // With length 2 and exitTime 0.75 this holds from 1.5 seconds on, less the tolerance.
        // Without a clip, or with one of no length, normalized time is fixed at 1, so an exitTime
        // up to 1 passes at once and a larger one never does.
        const bool reached = clip && clip->length > 0
                                 ? stateTime_ + AnimationClip::kTimeTolerance >=
                                       static_cast<double>(t.exitTime) * clip->length
                                 : t.exitTime <= 1;
        if (!reached) return false;
    }
    for (const AnimatorCondition& c : t.conditions) {
        const bool value = values_[c.parameter] != 0;
        if (value != (c.mode == ConditionMode::If)) return false;
    }
    return true;
}

bool Animator::TakeTransition() {
    const AnimatorController& c = *controller_;
    for (int pass = 0; pass < 2; ++pass)
        for (const AnimatorTransition& t : c.transitions) {
            const bool fromAny = t.from == AnimatorTransition::kAnyState;
            // Pass 0 looks at Any State transitions, pass 1 at those of the current state.
            // kAnyState is -1 and state_ is at least 0 here, so pass 1 cannot match the first
            // group again.
            if (pass == 0 ? !fromAny : t.from != state_) continue;
            // Without this, a bool condition that stays true would restart the state each frame.
            if (fromAny && t.to == state_ && !t.canTransitionToSelf) continue;
            if (!Ready(t)) continue;
            for (const AnimatorCondition& cond : t.conditions)
                if (c.parameters[cond.parameter].type == ParameterType::Trigger)
                    values_[cond.parameter] = 0;
            // Copied before Enter overwrites state_.
            const std::string left = c.states[state_].name;
            Enter(t.to);
            Record(AnimatorHistoryEntry::Kind::Transition, c.states[t.to].name, Value(left));
            return true;
        }
    return false;
}

void Animator::ApplyCurves(const AnimationClip& clip, double clipTime) {
    GameObject* self = Owner();
    if (!self) return;
    const float t = static_cast<float>(clipTime);
    // A curve that cannot be applied is logged and passed over; the others still run.
    for (const AnimationCurve& curve : clip.curves) {
        GameObject* target = curve.path.empty() ? self : self->FindPath(curve.path);
        if (!target) {
            WarnOnce(Where() + ": clip '" + clip.name + "' animates '" + curve.path +
                     "', which is not there");
            continue;
        }
        const AnimProperty* property = AnimProperties::Get().Find(curve.property);
        if (!property) {
            WarnOnce(Where() + ": clip '" + clip.name + "': unknown property '" + curve.property +
                     "'");
            continue;
        }
        if (!property->set(*target, curve.Evaluate(t)))
            WarnOnce(Where() + ": clip '" + clip.name + "': " + target->Path() +
                     " has nothing for '" + curve.property + "'");
    }
}

void Animator::RaiseEvents(const AnimationClip& clip, double from, double to, bool includeFrom) {
    std::vector<const AnimationEvent*> due;
    // The pointers lead into clip.events, which Advance keeps alive by holding the clip.
    clip.CollectEvents(from, to, includeFrom, due);
    const unsigned long long entry = entries_;
    for (const AnimationEvent* e : due) {
        GameObject* self = Owner();
        // Checked before each event, since the one before may have entered another state.
        if (!self || entries_ != entry) return;
        // Recorded before the call, so the event stands ahead of whatever its scripts add to the
        // history.
        Record(AnimatorHistoryEntry::Kind::Event, e->operation, e->argument);
        bool received = false;
        for (const auto& c : self->components())
            if (auto* s = dynamic_cast<Script*>(c.get()); s && s->HasOperation(e->operation)) {
                received = true;
                break;
            }
        if (received)
            self->SendMessage(e->operation, e->argument, false);
        else
            WarnOnce(Where() + ": animation event '" + e->operation + "' of clip '" + clip.name +
                     "': no script here has the operation");
    }
}

void Animator::Record(AnimatorHistoryEntry::Kind kind, const std::string& name, Value value) {
    // At 1024 entries the oldest 512 go in one move, which avoids shifting the whole vector on
    // every later call.
    if (history_.size() >= kHistoryLimit)
        history_.erase(history_.begin(), history_.begin() + kHistoryLimit / 2);
    AnimatorHistoryEntry e;
    if (GameObject* o = Owner()) {
        e.frame = o->world().time().frameCount;
        e.time = o->world().time().time;
    }
    e.kind = kind;
    e.name = name;
    e.value = std::move(value);
    history_.push_back(std::move(e));
}

void Animator::WarnOnce(const std::string& message) const {
    // insert reports true only for a message not seen before. The text includes the object's path,
    // so a changed path logs again.
    if (warned_.insert(message).second) Log::Error(message);
}

std::string Animator::Where() const {
    return std::string("Animator on ") + (Owner() ? Owner()->Path() : std::string("(no object)"));
}

void StepAnimators(World& world, float dt) {
    // Collected first: curves and events may switch objects on and off.
    std::vector<ObjectId> running;
    world.ForEachObjectWith(ComponentTypeBitOf<Animator>(), [&](GameObject& o) {
        const bool active = o.activeInHierarchy();
        for (Animator* a : o.GetComponents<Animator>()) {
            if (active && a->enabled)
                running.push_back(a->Id());
            else
                a->Skip();
        }
    });
    // Ids are resolved again because an earlier animator's hooks may have removed or disabled this
    // one. An animator switched on during this loop is not in the list and waits for the next
    // frame.
    for (ObjectId id : running) {
        auto* a = dynamic_cast<Animator*>(world.Resolve(id));
        if (!a) continue;
        if (a->enabled && a->Owner() && a->Owner()->activeInHierarchy())
            a->Advance(dt);
        else
            a->Skip();
    }
}

}  // namespace engine
