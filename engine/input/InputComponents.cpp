/*
 * Ties the joystick's settings to the names content files use for them and registers the component
 * itself; the strings are what those files must spell, so changing one breaks content that uses
 * it.
 */
#include "engine/input/InputComponents.h"

#include "engine/content/Registry.h"
#include "engine/input/Joystick.h"

namespace kl {

void Joystick::Describe(content::Fields<Joystick>& f) {
    f.Field("radius", &Joystick::radius);
    f.Field("deadZone", &Joystick::deadZone);
    f.Field("knobRadius", &Joystick::knobRadius);
    f.Field("baseColor", &Joystick::baseColor);
    f.Field("knobColor", &Joystick::knobColor);
    f.Enum("layer", &Joystick::layer, {{"World", Layer::World}, {"UI", Layer::UI}});
    f.Field("sortOrder", &Joystick::sortOrder);
}

void RegisterInputComponents(content::Registry& registry) { registry.Add<Joystick>("Joystick"); }

}  // namespace kl
