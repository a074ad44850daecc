#include "EditorTestSupport.h"

// How modulation shows on screen: the matrix depth bars fill from their centre with the sign of the
// depth, and neither a knob's modulation ring nor its learn overlay covers the knob's name, at any
// editor size.

namespace
{
using namespace vellicor;

bool isPink (juce::Colour c)
{
    return c.getRed() > 150 && c.getGreen() < 110 && c.getBlue() > 90;
}

class ModulationDrawing : public vellicor::test::EditorFixture
{
protected:
    static int changedPixels (const juce::Image& before, const juce::Image& after, juce::Rectangle<int> area)
    {
        int changed = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                changed += before.getPixelAt (x, y) != after.getPixelAt (x, y) ? 1 : 0;
        return changed;
    }

    void route (int slot, int destinationItem, float depth)
    {
        setPlain (vellicor::modID (slot, "Enabled"), 1.0f);
        setPlain (vellicor::modID (slot, "Source"), 1.0f);
        setPlain (vellicor::modID (slot, "Destination"), (float) destinationItem);
        setPlain (vellicor::modID (slot, "Depth"), depth);
    }
};

TEST_F (ModulationDrawing, DepthBarsFillFromTheCentreWithTheSignOfTheDepth)
{
    openEditor();
    editor->showModulationPage();
    editor->showModSubPage (2);

    struct Case
    {
        float depth;
        float from, to; // expected filled span as fractions of the bar's width; equal for none
    };

    const Case cases[] { { 0.0f, 0.5f, 0.5f },   { 50.0f, 0.5f, 0.75f },  { -50.0f, 0.25f, 0.5f },
                         { 100.0f, 0.5f, 1.0f }, { -100.0f, 0.0f, 0.5f }, { 10.0f, 0.5f, 0.55f } };

    for (const auto& c : cases)
    {
        setPlain (vellicor::modID (0, "Depth"), c.depth);
        auto& bar = *editor->modulationPage.matrixPage.matrixRows[0].depth;
        ASSERT_GT (bar.getWidth(), 100);
        const auto image = bar.createComponentSnapshot (bar.getLocalBounds(), true, 1.0f);

        // The row just inside the top border, above the value text.
        int first = -1, last = -1;
        for (int x = 0; x < image.getWidth(); ++x)
            if (isPink (image.getPixelAt (x, 2)))
            {
                first = first < 0 ? x : first;
                last = x;
            }

        const float width = (float) image.getWidth();
        if (c.from == c.to)
        {
            EXPECT_EQ (first, -1) << c.depth << " % shows no fill";
            continue;
        }

        ASSERT_GE (first, 0) << c.depth;
        EXPECT_NEAR ((float) first / width, c.from, 0.02f) << c.depth;
        EXPECT_NEAR ((float) (last + 1) / width, c.to, 0.02f) << c.depth;
    }
}

TEST_F (ModulationDrawing, RingsAndLearnOverlaysStayClearOfTheKnobName)
{
    const juce::Point<int> sizes[] { { 1200, 560 }, { 1200, 620 }, { 1500, 800 }, { 1800, 560 }, { 1200, 1100 }, { 1800, 1100 } };

    for (const auto size : sizes)
    {
        openEditor (size.x, size.y);

        std::vector<KnobControl*> knobs { editor->mainPage.masterMixKnob.get(), editor->mainPage.masterOutputKnob.get() };
        for (auto& k : editor->mainPage.combKnobs)
            knobs.push_back (k.get());
        for (auto& k : editor->mainPage.resonatorKnobs)
            knobs.push_back (k.get());

        // Each knob is drawn without and with a route to it at full modulation; the pixels of its
        // name must not change.
        for (auto* knob : knobs)
        {
            const auto nameArea = knob->nameLabel.getBounds();
            const auto before = knob->createComponentSnapshot (knob->getLocalBounds(), true, 1.0f);

            route (0, knob->modTargetIndex + 1, 100.0f);
            knob->refreshText();
            ASSERT_TRUE (knob->ringVisible) << knob->paramId;
            const auto after = knob->createComponentSnapshot (knob->getLocalBounds(), true, 1.0f);
            route (0, 0, 0.0f);

            EXPECT_EQ (changedPixels (before, after, nameArea), 0) << knob->paramId << " at " << size.x << " x " << size.y;
        }

        // The same for the learn overlay of every learnable knob, the modes knob included.
        for (auto* control : editor->midiLearnControls)
        {
            auto* knob = dynamic_cast<KnobControl*> (control);
            const auto id = knob != nullptr ? knob->paramId : editor->mainPage.resModesKnob->paramId;
            const auto nameArea = knob != nullptr ? knob->nameLabel.getBounds() : editor->mainPage.resModesKnob->nameLabel.getBounds();
            const auto before = control->createComponentSnapshot (control->getLocalBounds(), true, 1.0f);

            editor->handleMidiLearnRequest (id, *control); // arms
            const auto after = control->createComponentSnapshot (control->getLocalBounds(), true, 1.0f);
            editor->handleMidiLearnRequest (id, *control); // cancels

            EXPECT_EQ (changedPixels (before, after, nameArea), 0) << id << " at " << size.x << " x " << size.y;
        }
    }
}
} // namespace
