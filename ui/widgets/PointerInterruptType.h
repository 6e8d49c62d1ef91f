#pragma once
// What an interrupt of a PointerHandleEvent cut off.
namespace MorvaneUI {

enum class PointerInterruptType { InterruptDown = 0, InterruptDrag = 1 };

}  // namespace MorvaneUI
