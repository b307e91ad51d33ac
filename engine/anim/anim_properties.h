#pragma once
// What clip curves can drive, by property name. Built in: "localPosition.x/y/z",
// "localScale.x/y/z", "localEulerAngles.x/y/z" and "active" (a step: on from
// 0.5). Other modules add theirs with one Add call (the UI colour and fill are
// added by RegisterAnimComponents).
#include <functional>
#include <string>
#include <unordered_map>

namespace engine {

class GameObject;

struct AnimProperty {
    // Writes the value on the curve's target; false when the target lacks what
    // the property needs (the animator logs that once).
    std::function<bool(GameObject&, float)> set;
    bool step = false;  // never interpolated
};

class AnimProperties {
  public:
    static AnimProperties& Get();
    // Adds or replaces a property.
    void Add(const std::string& name, AnimProperty property);
    const AnimProperty* Find(const std::string& name) const;

  private:
    AnimProperties();
    std::unordered_map<std::string, AnimProperty> properties_;
};

// Adds the UI image properties: "Image.color.r/g/b/a" and "Image.fillAmount".
void AddUiAnimProperties();

}  // namespace engine
