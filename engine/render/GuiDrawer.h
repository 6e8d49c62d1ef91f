#pragma once
// Mixed into a component that draws in the immediate-mode GUI pass:
//   class Overlay : public engine::Component, public engine::GuiDrawer { void OnGUI() override; };
// The pass calls OnGUI of every such component that is enabled on an active object, in creation
// order, once per frame after the cameras have rendered.
namespace engine {

class GuiDrawer {
public:
    GuiDrawer();
    virtual ~GuiDrawer();
    GuiDrawer(const GuiDrawer&) = delete;
    GuiDrawer& operator=(const GuiDrawer&) = delete;

    virtual void OnGUI() = 0;
};

}  // namespace engine
