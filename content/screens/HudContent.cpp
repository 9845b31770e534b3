// The HUD: restart and vibration buttons top left, the level in the middle,
// the money counter top right with its gain and loss labels and coin burst,
// and the large feedback words over the upper middle of the level.
#include "content/screens/ScreenAnimations.h"
#include "content/screens/ScreenParts.h"
#include "content/screens/ScreenStyle.h"
#include "content/screens/TextShadow.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "screens/Panels/GamePanelUI.h"

#include <cmath>

namespace heist::content::screens {

namespace {

using engine::Vector2;
namespace p = palette;

// Margin is the distance from the left and right edges and TopInset the one from the top. With a
// top anchor, y points up, so the inset is passed as a negative number.
constexpr float Margin = 40.0f;
constexpr float TopInset = 64.0f;
constexpr float ButtonSize = 120.0f;

// Anchor and pivot are both the parent's top-left corner, so the position is where the button's
// own top-left corner lands.
engine::ui::Button* RoundButton(engine::GameObject* parent, const char* name, Vector2 position) {
    engine::RectTransform* rt = Node(parent, name, {0, 1}, position, {ButtonSize, ButtonSize}, {0, 1});
    // A soft drop under the disc, then the disc itself.
    engine::RectTransform* drop =
        Node(rt->GetGameObject(), "Drop", {0.5f, 0.5f}, {0, -6}, {ButtonSize, ButtonSize});
    AddImage(drop->GetGameObject(), engine::Color(0.05f, 0.06f, 0.11f, 0.35f), Disc());
    engine::RectTransform* face = FillNode(rt->GetGameObject(), "Face");
    auto* image = AddImage(face->GetGameObject(), p::Paper, Disc(), true);
    auto* button = rt->GetGameObject()->AddComponent<engine::ui::Button>();
    // The face is the graphic that answers to the button's state; the drop below it is left alone.
    button->TargetGraphic = image;
    return button;
}

// A phone with a buzz on either side, or crossed out.
void VibrationIcon(engine::GameObject* parent, bool on) {
    // BuildHud finds these nodes again by the names "On" and "Off", so the names must stay the
    // same in both places.
    engine::GameObject* go = FillNode(parent, on ? "On" : "Off")->GetGameObject();
    engine::Color ink = on ? p::Ink : p::InkSoft;
    AddImage(Node(go, "Phone", {0.5f, 0.5f}, {0, 0}, {46, 74})->GetGameObject(), ink, RoundedBox(46, 74, 12));
    AddImage(Node(go, "Screen", {0.5f, 0.5f}, {0, 3}, {30, 48})->GetGameObject(), p::Paper,
             RoundedBox(30, 48, 5));
    if (on) {
        // Mirrors the bars: side -1 and 1 put the inner pair at x -40 and 40 and the outer pair at
        // -54 and 54. The outer ones end at 57.5, still inside the disc's radius of 60.
        for (float side : {-1.0f, 1.0f}) {
            AddImage(Node(go, side < 0 ? "BuzzL" : "BuzzR", {0.5f, 0.5f}, {side * 40, 0}, {8, 36})
                         ->GetGameObject(),
                     ink, RoundedBox(8, 36, 4));
            AddImage(Node(go, side < 0 ? "BuzzLL" : "BuzzRR", {0.5f, 0.5f}, {side * 54, 0}, {7, 22})
                         ->GetGameObject(),
                     ink, RoundedBox(7, 22, 3.5f));
        }
    } else {
        // The bar is 104 long, so even when turned it stays within the 120 disc.
        engine::RectTransform* slash = Node(go, "Slash", {0.5f, 0.5f}, {0, 0}, {104, 12});
        slash->SetLocalEulerAngles(engine::Vector3(0, 0, 45));
        AddImage(slash->GetGameObject(), p::Red, RoundedBox(104, 12, 6));
    }
}

// A big word over the level, popping in and fading away.
engine::GameObject* LargeWord(engine::GameObject* panel, const char* name, const char* controller,
                              const char* word, const engine::Color& color, UI::Panels::GamePanelUI& hud,
                              bool positive) {
    // Anchored at 68 percent of the panel's height, so the word keeps its relative place on
    // screens of different shapes.
    engine::RectTransform* rt = Node(panel, name, {0.5f, 0.68f}, {0, 0}, {1000, 230});
    engine::GameObject* go = rt->GetGameObject();
    auto* animator = AddAnimator(go, controller, true);
    auto* relay = go->AddComponent<Utilities::AnimEventTriggerDetector>();
    // The text sits on a child, so its scale can change while the object with the animator and the
    // relay keeps its own.
    engine::RectTransform* wordNode = FillNode(go, "Word");
    // Starting at zero scale keeps the word unseen when the object is activated, until something
    // scales it up.
    wordNode->SetLocalScale(engine::Vector3(0, 0, 1));
    engine::ui::Text* face = AddShadowedText(wordNode->GetGameObject(), word, 150, color, {7, -9});
    // Relies on AddShadowedText making a child called "Shadow" with a Text on it; the result is
    // used without a check, so that name is part of the contract.
    auto* shadow = wordNode->GetGameObject()->Find("Shadow")->GetComponent<engine::ui::Text>();
    auto* keep = go->AddComponent<TextShadow>();
    // The face is the text the panel is given below, so this component is what links the shadow
    // copy to it.
    keep->Source = face;
    keep->Shadow = shadow;
    go->SetActive(false);
    // The same build serves both words; this flag only picks which three panel fields receive the
    // animator, the text and the relay.
    if (positive) {
        hud._heavenPositiveFeedbackAnimator = animator;
        hud._heavenPositiveFeedbackText = face;
        hud._heavenPositiveFeedBackAnimEventTrigger = relay;
    } else {
        hud._heavenNegativeFeedbackAnimator = animator;
        hud._heavenNegativeFeedbackText = face;
        hud._heavenNegativeFeedBackAnimEventTrigger = relay;
    }
    return go;
}

} // namespace

void BuildHud(engine::GameObject* canvas) {
    engine::GameObject* panel = ScreenObject(canvas, "GamePanel");
    auto* hud = panel->AddComponent<UI::Panels::GamePanelUI>();
    hud->_type = UI::Panels::Enums::PanelTypes::GamePanel;
    hud->_inputEventHandler = panel->AddComponent<InputEventHandler>();
    // The texts built at the end of this function start with the first word of each list.
    hud->_heavenPositiveFeedbacks = {"Great!", "Awesome!", "Perfect!", "Amazing!", "Nice!"};
    hud->_heavenNegativeFeedbacks = {"Oops!", "Too bad!", "Ouch!"};

    // Holds the buttons, the level pill and the counter. The large words hang on the panel itself,
    // so hiding this node does not hide them.
    engine::GameObject* hideable = FillNode(panel, "Hideable")->GetGameObject();
    hud->_hideableObjects = hideable;

    // Restart and vibration, top left.
    engine::ui::Button* restart = RoundButton(hideable, "RestartButton", {Margin, -TopInset});
    // The icon is a text character, so the font in use has to contain it.
    AddText(FillNode(restart->GetGameObject(), "Icon")->GetGameObject(), "\u21BB", 86, p::Ink, true);
    hud->_refreshLevelButton = restart;
    engine::ui::Button* vibrate =
        RoundButton(hideable, "VibrateButton", {Margin + ButtonSize + 20, -TopInset});
    // Both icons are built in the same spot and both are left active; the panel gets the two
    // objects below so it can show one at a time.
    VibrationIcon(vibrate->GetGameObject(), true);
    VibrationIcon(vibrate->GetGameObject(), false);
    hud->_vibrateButton = vibrate;
    hud->_vibrateOn = vibrate->GetGameObject()->Find("On");
    hud->_vibrateOff = vibrate->GetGameObject()->Find("Off");

    // The level, top middle.
    // Sized so the three groups keep apart down to a 9:19.5 screen's 978 units.
    engine::RectTransform* level =
        Node(hideable, "LevelPill", {0.5f, 1}, {0, -TopInset - 8}, {250, 104}, {0.5f, 1});
    // On 978 units the pill runs from 364 to 614. The vibration button ends at 40 + 120 + 20 + 120
    // = 300 and the counter starts at 978 - 40 - 290 = 648, so 64 and 34 units stay free. The
    // corner radius is half the height, which makes the ends round.
    AddImage(level->GetGameObject(), p::Glass, RoundedBox(250, 104, 52));
    hud->_levelText =
        AddText(FillNode(level->GetGameObject(), "Text")->GetGameObject(), "Level 1", 48, p::White, true);

    // The money, top right: the counter's animator moves the pill and the labels.
    constexpr float pillW = 290, pillH = 108;
    // Anchored to the top-right corner but positioned by its centre, hence the half sizes: x is
    // -40 - 145 = -185 and y is -64 - 8 - 54 = -126. Scaling then happens around the middle
    // instead of a corner.
    engine::RectTransform* counter = Node(
        hideable, "Counter", {1, 1}, {-Margin - pillW * 0.5f, -TopInset - 8 - pillH * 0.5f}, {pillW, pillH});
    hud->_heavenScoreAnimator = AddAnimator(counter->GetGameObject(), "hud_counter", true);
    engine::RectTransform* pill =
        Node(counter->GetGameObject(), "MoneyPill", {0.5f, 0.5f}, {0, 0}, {pillW, pillH});
    AddImage(pill->GetGameObject(), p::Glass, RoundedBox(pillW, pillH, pillH * 0.5f));
    // The left-edge pivot with an offset of 12 puts the coin's centre 54 units from the pill's
    // left edge; the burst further down repeats these numbers.
    engine::RectTransform* coin =
        Node(pill->GetGameObject(), "Coin", {0, 0.5f}, {12, 0}, {84, 84}, {0, 0.5f});
    AddImage(coin->GetGameObject(), p::Gold, Disc());
    AddImage(Node(coin->GetGameObject(), "Rim", {0.5f, 0.5f}, {0, 0}, {84, 84})->GetGameObject(), p::GoldDeep,
             Ring(0.16f));
    AddText(FillNode(coin->GetGameObject(), "Sign")->GetGameObject(), "$", 52,
            engine::Color(0.55f, 0.33f, 0.02f, 1), true);
    engine::RectTransform* money =
        Node(pill->GetGameObject(), "Money", {1, 0.5f}, {-28, 0}, {170, 100}, {1, 0.5f});
    // Aligned to the right, so a longer amount grows towards the coin and the last digit stays
    // put.
    hud->_currentPrimaryScoreText =
        AddText(money->GetGameObject(), "0", 56, p::White, true, engine::TextAnchor::MiddleRight);
    engine::RectTransform* gain =
        Node(counter->GetGameObject(), "GainLabel", {0.5f, 0.5f}, {0, -70}, {pillW, 84});
    hud->_gainedPrimaryScoreText =
        AddText(gain->GetGameObject(), "+0", 60, p::Gold, true, engine::TextAnchor::MiddleRight);
    // The gain and loss labels occupy the same place under the pill. Both start with zero alpha,
    // so neither shows until its alpha is raised.
    hud->_gainedPrimaryScoreText->Color.a = 0;
    engine::RectTransform* loss =
        Node(counter->GetGameObject(), "LossLabel", {0.5f, 0.5f}, {0, -70}, {pillW, 84});
    hud->_lostPrimaryScoreText =
        AddText(loss->GetGameObject(), "-0", 60, p::Red, true, engine::TextAnchor::MiddleRight);
    hud->_lostPrimaryScoreText->Color.a = 0;

    // The small gain effect: coins bursting from the counter's coin.
    engine::RectTransform* small =
        Node(counter->GetGameObject(), "SmallFeedback", {0.5f, 0.5f}, {-pillW * 0.5f + 12 + 42, 0}, {84, 84});
    // The node is placed at -145 + 12 + 42 = -91 from the counter's centre, exactly on the pill's
    // coin. If the coin's offset or size changes, this has to follow. Despite the field's name, it
    // receives an animator.
    hud->_heavenSmallFeedbackParticle = AddAnimator(small->GetGameObject(), "hud_small", true);
    hud->_heavenSmallFeedbackParticleAnimEventTrigger =
        small->GetGameObject()->AddComponent<Utilities::AnimEventTriggerDetector>();
    // All eight coins start on the same point at zero scale. The index gives each its own name,
    // and odd ones are gold while even ones are paler.
    for (int i = 0; i < 8; ++i) {
        engine::RectTransform* c =
            Node(small->GetGameObject(), "Coin" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {46, 46});
        c->SetLocalScale(engine::Vector3(0, 0, 1));
        AddImage(c->GetGameObject(), i % 2 ? p::Gold : engine::Color(1.0f, 0.88f, 0.45f, 1), Disc());
    }
    small->GetGameObject()->SetActive(false);

    // The large feedback, over the level.
    LargeWord(panel, "PositiveFeedback", "hud_positive", "Great!", p::Gold, *hud, true);
    // The false sends the references to the panel's negative feedback fields. Both words come
    // after "Hideable" among the panel's children, which places them over the HUD.
    LargeWord(panel, "NegativeFeedback", "hud_negative", "Oops!", p::Red, *hud, false);
}

} // namespace heist::content::screens
