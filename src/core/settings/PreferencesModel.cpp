/*
 * Implements the preferences model. open copies the check boxes, the distance and speed groups,
 * the tool-button and font choices and the seven panel colours from Settings into private members.
 * The click and slider methods change only those members and raise the changed and save flags.
 * saveAndClose writes the members back into Settings. Boxes map to option positions through
 * kCheckOption, and the two four-way groups through fourWay and storeFourWay. Colours pass between
 * a panel's packed value and the R, G, B sliders through splitColour and joinColour. open must
 * come first, because it resets the flags the other methods set.
 */
#include "core/settings/PreferencesModel.h"

#include <algorithm>

namespace velmora {

namespace {

// The option of each check box (CheckBox9, the inverted Coloured Text, is handled on
// its own; index 0 is unused).
struct CheckOption {
    // False for the entries that open and saveAndClose skip: index 0, which no box has, and
    // CheckBox9, whose state comes from settings.coloured() and goes back as the inverse of
    // PlainText.
    bool used;
    Option option;
};
// Indexed by the PrefCheck value, so entry c belongs to CheckBox c, hence kPrefCheckCount + 1
// entries.
constexpr CheckOption kCheckOption[kPrefCheckCount + 1] = {
    {false, Option::DayOfWeek},  {true, Option::DayOfWeek},  {true, Option::Venue},       {true, Option::Circuit},
    {true, Option::RaceComment}, {true, Option::FirstPlace}, {true, Option::SecondPlace}, {true, Option::ThirdPlace},
    {true, Option::Engine},      {false, Option::PlainText}, {true, Option::Splash}};

// A four-way group loaded from two positions: the first button when the first is on,
// the second when the second is on, the third when both are, the fourth when neither;
// the last one so checked stays checked.
PrefRadio fourWay(bool first, bool second, PrefRadio base) {
    // The checks run in order and a later match overwrites an earlier one: with both on, b + 1 is
    // picked first and then replaced by b + 2. For the distance group (base InMiles = 1), miles
    // only gives 1, km only 2, both 3 and neither 4.
    int b = static_cast<int>(base);
    PrefRadio choice = base;
    if (first) choice = static_cast<PrefRadio>(b);
    if (second) choice = static_cast<PrefRadio>(b + 1);
    if (first && second) choice = static_cast<PrefRadio>(b + 2);
    if (!first && !second) choice = static_cast<PrefRadio>(b + 3);
    return choice;
}

void storeFourWay(Settings& settings, PrefRadio choice, PrefRadio base, Option first, Option second) {
    // Reverses fourWay. Offset 0 writes first on and second off, and 1 the reverse. Offsets 2 and
    // 3 then override those two writes with both on or both off. Any other offset leaves both off.
    int offset = static_cast<int>(choice) - static_cast<int>(base);
    settings.setOption(first, offset == 0);
    settings.setOption(second, offset == 1);
    if (offset == 2) {
        settings.setOption(first, true);
        settings.setOption(second, true);
    }
    if (offset == 3) {
        settings.setOption(first, false);
        settings.setOption(second, false);
    }
}

} // namespace

RGB splitColour(std::uint32_t colour) {
    RGB rgb;
    // Blue sits in the high byte: b * 65536 + g * 256 + r. For example, 0x0080FF gives b 0, g 128,
    // r 255.
    rgb.b = static_cast<int>(colour / 65536);
    rgb.g = static_cast<int>((colour - static_cast<std::uint32_t>(rgb.b) * 65536) / 256);
    rgb.r =
        static_cast<int>(colour - static_cast<std::uint32_t>(rgb.b) * 65536 - static_cast<std::uint32_t>(rgb.g) * 256);
    return rgb;
}

// Uses the same layout splitColour reads, so joinColour(splitColour(c)) equals c for any 24-bit c.
std::uint32_t joinColour(const RGB& rgb) {
    return static_cast<std::uint32_t>(rgb.b) * 65536 + static_cast<std::uint32_t>(rgb.g) * 256 +
           static_cast<std::uint32_t>(rgb.r);
}

std::string checkCaption(PrefCheck check) {
    switch (check) {
    case PrefCheck::DayOfWeek: return "Show Day of Week";
    case PrefCheck::Venue: return "Show Venue";
    case PrefCheck::Circuit: return "Show Circuit";
    case PrefCheck::Comment: return "Show Race Comment";
    case PrefCheck::Winners: return "Show Winning Driver(s)";
    case PrefCheck::Seconds: return "Show Second Place Driver(s)";
    case PrefCheck::Thirds: return "Show Third Place Drivers";
    case PrefCheck::Engines: return "Show Car Engines";
    case PrefCheck::ColouredText: return "Coloured Text";
    case PrefCheck::Splash: return "Show Opening Splash Screen";
    }
    // Reached only for a value outside the enumerators, which gets an empty caption.
    return {};
}

std::string radioCaption(PrefRadio radio) {
    switch (radio) {
    case PrefRadio::InMiles: return "In Miles";
    case PrefRadio::InKilometres: return "In Kilometres";
    case PrefRadio::BothDistances: return "Both miles and kilometres";
    case PrefRadio::NoDistance: return "Do not display Race Distance";
    case PrefRadio::InMph: return "In Miles Per Hour";
    case PrefRadio::InKph: return "In Kilometres per Hour";
    case PrefRadio::BothSpeeds: return "Both MPH and KPH";
    case PrefRadio::NoSpeed: return "Do not display Race Speed";
    case PrefRadio::LargeToolButtons: return "Large Tool Buttons";
    case PrefRadio::SmallToolButtons: return "Small Tool Buttons";
    case PrefRadio::FontCourier: return "Font Courier New 10pt";
    case PrefRadio::FontArial: return "Font Arial 10pt";
    }
    return {};
}

std::string colourTargetCaption(int target) {
    static const char* const captions[kColourCount] = {
        "Search Results Window",      "Driver Win List Window",     "Team Win List Window",
        "Engine Win List Window",     "Driver Championship Window", "Team Championship Window",
        "Engine Championship Window",
    };
    // A target outside 0 to kColourCount - 1 gets an empty caption instead of an array read.
    return target >= 0 && target < kColourCount ? captions[target] : "";
}

void PreferencesModel::open(const Settings& settings) {
    // Boxes without an option start unchecked; index 9 is then set by the next line.
    for (int c = 1; c <= kPrefCheckCount; ++c)
        checks_[static_cast<size_t>(c)] = kCheckOption[c].used ? settings.option(kCheckOption[c].option) : false;
    checks_[static_cast<size_t>(PrefCheck::ColouredText)] = settings.coloured();
    distance_ =
        fourWay(settings.option(Option::DistanceInMiles), settings.option(Option::DistanceInKm), PrefRadio::InMiles);
    speed_ = fourWay(settings.option(Option::SpeedInMph), settings.option(Option::SpeedInKph), PrefRadio::InMph);
    toolButtons_ = settings.smallToolBar() ? PrefRadio::SmallToolButtons : PrefRadio::LargeToolButtons;
    font_ = settings.courier() ? PrefRadio::FontCourier : PrefRadio::FontArial;

    // target_ is set before loadSliders so that the writes inside setSlider land in panel 0.
    target_ = 0;
    panels_ = settings.colours;
    loadSliders(panels_[0]);

    // These resets must follow loadSliders. Moving the sliders to panel 0's colour goes through
    // setSlider, which raises changed_ and saveEnabled_ whenever a slider moves.
    changed_ = false;
    saveEnabled_ = false;
    helpShown_ = false;
    // Applied on every opening, so a reopened window never keeps a stale state.
    colourEnabled_ = checked(PrefCheck::ColouredText);
    open_ = true;
}

bool PreferencesModel::radioChecked(PrefRadio radio) const {
    // The four groups use disjoint button numbers, so a button matches at most one member.
    return radio == distance_ || radio == speed_ || radio == toolButtons_ || radio == font_;
}

void PreferencesModel::choiceClicked() {
    changed_ = true;
    saveEnabled_ = true;
    // Recomputed on every choice, so toggling Coloured Text enables or disables the colour
    // controls at once.
    colourEnabled_ = checked(PrefCheck::ColouredText);
}

void PreferencesModel::clickCheck(PrefCheck check) {
    bool& box = checks_[static_cast<size_t>(check)];
    box = !box;
    choiceClicked();
}

void PreferencesModel::clickRadio(PrefRadio radio) {
    int n = static_cast<int>(radio);
    // Buttons 1 to 4 are distance, 5 to 8 speed, and 16/17 and 18/19 the two pairs. Any other
    // number returns before choiceClicked, so it checks nothing and marks no change.
    if (n >= 1 && n <= 4)
        distance_ = radio;
    else if (n >= 5 && n <= 8)
        speed_ = radio;
    else if (n == 16 || n == 17)
        toolButtons_ = radio;
    else if (n == 18 || n == 19)
        font_ = radio;
    else
        return;
    choiceClicked();
}

void PreferencesModel::selectColourTarget(int target) {
    // Ignored when Coloured Text is off or the target is out of range; target_ and the sliders
    // stay as they were.
    if (target < 0 || target >= kColourCount || !colourEnabled_) return;
    // Set first so the slider writes go to the new panel. If its colour differs from the sliders,
    // loading it also raises the changed and save flags through setSlider.
    target_ = target;
    loadSliders(panels_[static_cast<size_t>(target)]);
}

void PreferencesModel::loadSliders(std::uint32_t colour) {
    RGB rgb = splitColour(colour);
    setSlider(Slider::R, rgb.r);
    setSlider(Slider::G, rgb.g);
    setSlider(Slider::B, rgb.b);
}

void PreferencesModel::setSlider(Slider slider, int value) {
    // For example, 300 becomes 255 and -5 becomes 0.
    value = std::clamp(value, 0, 255);
    int& position = slider == Slider::R ? sliders_.r : slider == Slider::G ? sliders_.g : sliders_.b;
    if (position == value) return; // a slider that does not move reports no change
    position = value;
    // Each moved slider rewrites the current panel from all three sliders, so the panel matches
    // what the sliders show.
    panels_[static_cast<size_t>(target_)] = joinColour(sliders_);
    changed_ = true;
    saveEnabled_ = true;
}

void PreferencesModel::moveSlider(Slider slider, int value) {
    // With Coloured Text off, the sliders do not move and no change is recorded.
    if (!colourEnabled_) return;
    setSlider(slider, value);
}

void PreferencesModel::saveAndClose(Settings& settings) {
    // Only the in-memory Settings change here. Entries without an option are skipped, and index 9
    // is written on the next line.
    for (int c = 1; c <= kPrefCheckCount; ++c)
        if (kCheckOption[c].used) settings.setOption(kCheckOption[c].option, checks_[static_cast<size_t>(c)]);
    // Stored inverted: a checked Coloured Text writes '0' at the PlainText position.
    settings.setOption(Option::PlainText, !checked(PrefCheck::ColouredText));
    storeFourWay(settings, distance_, PrefRadio::InMiles, Option::DistanceInMiles, Option::DistanceInKm);
    storeFourWay(settings, speed_, PrefRadio::InMph, Option::SpeedInMph, Option::SpeedInKph);
    // Written as "not large", so SmallToolBar is on for SmallToolButtons.
    settings.setOption(Option::SmallToolBar, toolButtons_ != PrefRadio::LargeToolButtons);
    settings.setOption(Option::Courier, font_ == PrefRadio::FontCourier);
    settings.colours = panels_;
    // Cleared so that a later cancel does not ask.
    changed_ = false;
    close();
}

bool PreferencesModel::cancel(MessageBoxes& messages) {
    // With no change the window closes at once. With a change it stays open unless the user
    // answers Yes.
    if (changed_ &&
        messages.show(MessageKind::Warning, preferences_text::kCancelQuestion, Buttons::YesNo) != Button::Yes)
        return false;
    close();
    return true;
}

// Unlike cancel, this never asks, even with changed_ set, and the unsaved choices are dropped.
void PreferencesModel::closeBox() { close(); }

void PreferencesModel::close() {
    // Only the open and help flags reset; the choices stay in the members until the next open
    // reloads them from Settings.
    helpShown_ = false;
    open_ = false;
}

} // namespace velmora
