#pragma once
// A highlight circle: a windowless control over one spot of the board photograph. At its
// first paint it shades the pixels under it into three images (idle, lit, glowing) and
// lists itself in its category menu; afterwards each paint copies one of them. Hovering
// lights its highlight group and shows the group's popup window; clicking pins it.
#include "components/board/HighlightStates.h"
#include "components/board/HighlightType.h"
#include "components/board/ShadeRing.h"
#include "platform/core/GraphicControl.h"

#include <QImage>
#include <vector>

class TMainMenu;
class TMenuItem;
class TPopupForm;
class TRadioPanel;

class TBoardHighlight : public GraphicControl {
  public:
    explicit TBoardHighlight(Component* owner);
    ~TBoardHighlight() override;

    // Whether hovering opens a popup.
    bool CreatePopup = true;

    THighlightType HighlightType() const { return highlightType_; }
    // Sets the ring colour and the three shading strengths from the colour table and
    // repaints; the state images already rendered keep their colours.
    void SetHighlightType(THighlightType t);

    const QString& Title() const { return title_; }
    void SetTitle(const QString& value);
    // The title in the user's language, as its menu entry shows it.
    const QString& ShownTitle() const { return shownTitle_; }
    const QString& TitleCaption() const { return titleCaption_; }
    const QString& TitleIdent() const { return titleIdent_; }

    TRadioPanel* RadioPanel() const { return radioPanel_; }
    // Refused (the old panel stays) when a sibling highlight of another group holds the panel.
    void SetRadioPanel(TRadioPanel* value);

    TColor RingColor() const { return ringColor_; }
    float IdleAlpha() const { return idleAlpha_; }
    float GlowAlpha() const { return glowAlpha_; }
    float LitAlpha() const { return litAlpha_; }
    const QImage& IdleImage() const { return states_.idle(); }
    // Shaded when first asked for, from the background and style of the first paint.
    const QImage& GlowImage() const { return states_.glow(); }
    const QImage& LitImage() const { return states_.lit(); }

    bool Hovered() const { return hovered_; }
    bool Pinned() const { return pinned_; }
    bool PopupActive() const { return popupActive_; }
    bool Rendered() const { return rendered_; }
    // Whether the lit and glow images are ready (shaded at idle moments after the first paint).
    bool StatesShaded() const { return rendered_ && states_.allShaded(); }
    // On a scaled screen the circle is drawn at the device's resolution: the same three images,
    // shaded by the same rule from the device pixels the board drew under it. The scale they
    // were made for (0 before).
    double DeviceScale() const { return device_.scale; }
    TPopupForm* Popup() const { return popup_; }
    TMainMenu* MainMenu() const { return mainMenu_; }

    void Paint(Canvas& canvas) override;
    bool drawsAtDeviceResolution() const override { return true; }
    void Click() override;
    // The picture under the circle changed: the next paint takes the three images again from
    // what the board has drawn there. Nothing happens before the first paint.
    void RenderAgain();

    // What place of the board the circle marks, in words ("serial mode jumpers of port 1").
    QString Place;

    // A button named by the title's caption, described by its place and its kind
    // ("settings" or "information"). It is a tab stop of the board; pressing it, Space or
    // Return do what the guided tour does: the group's popup opens, pinned.
    QString accessibleName() const override { return titleCaption_; }
    QString accessibleDescription() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    void accessiblePress() override { keyActivate(); }
    bool TabStop() const override { return true; }
    bool wantsReturn() const override { return true; }
    void keyActivate() override;

    // Where this circle's title stands in its category menu, as a person says it
    // ("Options 2 of 6"); empty without an entry.
    QString PositionInCategory() const;

    // The popup's close event: clears the menu check mark and the hover of the whole group,
    // and gives the keyboard focus of the board to the circle the popup was opened from.
    void PopupClose(Component* sender, TCloseAction& action);
    // Sets PopupActive on the whole group and brings its members to the front.
    void MarkGroupActive(bool value);

    // Category menu entries and the popup's buttons.
    void CheckMenuEntry(bool value);
    void MenuEntryClick(Component* sender);
    // Where the platform places the windows itself (Wayland), a popup opened by hovering may
    // open anywhere, far from its circle: it stays open after the pointer leaves the circle,
    // so that the pointer can reach it, until the pointer enters another circle, Done, Esc
    // or the close box, or a click on the board. Closes every such popup of the board's
    // circles but the one of the given group.
    static void CloseLingeringPopups(WinControl* board, const TBoardHighlight* keep = nullptr);

    void PreviousClick(Component* sender);
    void NextClick(Component* sender);
    void DoneClick(Component* sender);

  protected:
    // The marker (wParam) is 1 when a group member forwarded the notification; such a
    // notification is not forwarded again. Neither is passed on to the parent.
    void CMMouseEnter(TMessage& message) override;
    void CMMouseLeave(TMessage& message) override;

  private:
    void Prepare(Canvas& canvas);
    void PaintScaled(Canvas& canvas);
    void JoinCategoryMenu();
    void RenderStates(Canvas& canvas);
    void AddToCategoryMenu();
    TMenuItem* CreateMenuEntry();

    bool OnBoardImage() const;
    bool IsGroupMember(const Control* c) const;
    // The members of this highlight's group, itself included, in child order; empty
    // unless the parent is a board image.
    std::vector<TBoardHighlight*> GroupMembers() const;

    void PinGroup();
    static void PinPopup(TBoardHighlight* h);
    void ShowPopup();
    void BuildPopup();
    // The group's popup, whichever member owns it; null while there is none.
    TPopupForm* GroupPopup() const;
    // Makes this circle the opener of the group's popup and describes the popup for a screen
    // reader: where it stands in its category, which circle opened it and, unless the
    // focused panel says it itself, the explanation.
    void BecomeOpener();
    void ClosePopup();
    void ClearHover();
    void MarkActive(bool value, bool wholeGroup);
    // Previous (-1) and Next (+1): closes the popup and opens the neighbouring entry.
    void StepToEntry(int direction);

    THighlightType highlightType_ = THighlightType::htOptions;
    TColor ringColor_ = 0;
    float idleAlpha_ = 0.0f;
    float glowAlpha_ = 0.0f;
    float litAlpha_ = 0.0f;
    // The idle, lit and glowing images of the last paint's background; the lit and glowing ones
    // are shaded at the idle moments after the first paint (ShadeWhenIdle), one highlight at a
    // time, or when first shown.
    HighlightStates states_;
    void ShadeWhenIdle();
    static void ShadeNextWaiting();
    bool hovered_ = false;
    bool pinned_ = false;
    bool popupActive_ = false;
    bool rendered_ = false;
    bool renderAgain_ = false;
    // The images at the device's resolution: the idle one at once, lit and glow when first shown.
    // Each is kept as what it changes: outside the ring's ellipse a state image is the board's
    // pixels, which the board has drawn beneath the circle in the same paint; inside its inner
    // disc it is the board's pixels through the state's table. So only the pixels of the ring
    // outside the inner disc are kept per state, and the board's pixels of the inner disc once;
    // at 4K and 200 % that is half the memory of three whole images. A state whose image does
    // not come out so (checked pixel for pixel when it is shaded) keeps its whole image.
    struct DeviceState {
        bool ready = false;
        QImage whole;              // where the ring's form does not stand for the image
        std::vector<quint32> ring; // the ring outside the inner disc, row after row
        InnerDiscTable inner;
    };
    struct DeviceStates {
        double scale = 0;
        QSize size;
        QImage base; // what the board drew under the circle, until every state is shaded
        std::vector<RingRow> rows;
        std::vector<quint32> innerBase; // the board's pixels of the inner disc, row after row
        DeviceState idle;
        DeviceState lit;
        DeviceState glow;
        bool renderAgain = false;
    };
    void ShadeDeviceState(DeviceState& state, float alpha, bool glow);
    void DrawDeviceState(Canvas& canvas, const DeviceState& state) const;
    mutable DeviceStates device_;
    TPopupForm* popup_ = nullptr; // owned through the component ownership (this is its owner)
    TMainMenu* mainMenu_ = nullptr;
    TRadioPanel* radioPanel_ = nullptr;
    QString title_;
    QString shownTitle_;
    QString titleCaption_;
    QString titleIdent_;
};
