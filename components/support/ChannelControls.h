#pragma once
// One entry of the calibration cycle's channel controls. Each member reads the variable in
// which the owner keeps that control, so the cycle always acts on the control stored there
// now (or on none while the variable is empty).
#include <functional>

class Control;
class TButton;

struct TChannelControls {
    std::function<Control*()> ListControl;   // a control with an item list: item n gets channel n's line
    std::function<TButton*()> ButtonControl; // gets its click handler and caption back when the cycle ends
    std::function<Control*()> HiddenControl; // hidden at the start of every pass

    // An entry that refers to the owner's three variables; they must outlive the entry's use.
    template <class List, class Button, class Hidden>
    static TChannelControls Refer(List*& list, Button*& button, Hidden*& hidden) {
        return {[&list]() -> Control* { return list; }, [&button]() -> TButton* { return button; },
                [&hidden]() -> Control* { return hidden; }};
    }
};
