/*
 * Renders the editor to PNG files in the test output folder and backs the pictures with pixel
 * checks, so a missing ring or halo fails without anyone looking. Each test opens the editor at a
 * fixed size, brings it into the wanted state with right-clicks, MIDI blocks or matrix parameters,
 * and then calls shoot(), which runs audio, renders and saves. The checks read the returned image,
 * using areas converted to editor coordinates.
 */
#include "EditorTestSupport.h"

#include "preview/EditorPreview.h"

// Pictures of MIDI learn and of modulation for people to look at, after the editor has run with
// audio: a knob being learnt, learnt badges, matrix depths of both signs and none, and modulation
// rings at the smallest and largest editor sizes.

namespace
{
using namespace vellicor;
using vellicor::test::clickOn;
using vellicor::test::rightButton;

class LearnAndModulationPictures : public vellicor::test::EditorFixture
{
protected:
    // Returns the very image that was written, so callers count pixels in what the file shows. A
    // failed write is reported without stopping the test.
    juce::Image shoot (const juce::String& name)
    {
        runWithAudio (1.0);
        const auto image = preview::render (*editor);
        EXPECT_TRUE (preview::writePng (image, vellicor::test::testOutputFolder().getChildFile (name)));
        return image;
    }

    // Counts pixels by fixed colour limits: (255, 60, 150) counts, white fails on green and pure
    // red fails on blue. The area is first clipped to the image, so one reaching past the edge is
    // not read outside it.
    static int pinkPixels (const juce::Image& image, juce::Rectangle<int> area)
    {
        int count = 0;
        area = area.getIntersection (image.getBounds());
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                count += c.getRed() > 150 && c.getGreen() < 110 && c.getBlue() > 90 ? 1 : 0;
            }
        return count;
    }

    void rightClick (RoundSlider& slider)
    {
        clickOn (slider, slider.getLocalBounds().toFloat().getCentre(), rightButton);
    }

    // A whole learn in three steps: the right-click arms, the block delivers the message to the
    // processor, and the timer tick stores the mapping. The slider must be neither mapped nor
    // armed beforehand, or the click would unlearn or cancel instead. The buffer is cleared
    // because a new AudioBuffer holds undefined samples.
    void learn (RoundSlider& slider, const juce::MidiMessage& message)
    {
        rightClick (slider);
        juce::AudioBuffer<float> buffer (2, harness.blockSize);
        buffer.clear();
        juce::MidiBuffer midi;
        midi.addEvent (message, 0);
        harness.processBlock (buffer, midi);
        editor->timerCallback();
    }

    // The slider's area in editor coordinates, grown by the overlay's reach.
    juce::Rectangle<int> faceArea (juce::Component& slider)
    {
        return editor->getLocalArea (&slider, slider.getLocalBounds()).expanded (8);
    }

    // Slots count from 0, as matrixRows does. The values are plain ones, not normalised, with
    // depth in percent and its sign giving the direction.
    void route (int slot, int source, int destinationItem, float depth)
    {
        setPlain (vellicor::modID (slot, "Enabled"), 1.0f);
        setPlain (vellicor::modID (slot, "Source"), (float) source);
        setPlain (vellicor::modID (slot, "Destination"), (float) destinationItem);
        setPlain (vellicor::modID (slot, "Depth"), depth);
    }
};

TEST_F (LearnAndModulationPictures, AKnobBeingLearntAndKnobsWithTheirControllers)
{
    openEditor (1200, 620);
    learn (editor->mainPage.resonatorKnobs[9]->slider, juce::MidiMessage::pitchWheel (2, 12000));
    learn (editor->mainPage.combKnobs[1]->slider, juce::MidiMessage::controllerEvent (1, 74, 30));

    auto& learnt = editor->mainPage.combKnobs[0]->slider;
    // Comes after both completed learns, because only one knob can be armed at a time and this one
    // has to stay armed for the picture.
    rightClick (learnt);

    const auto image = shoot ("midi-learn-armed-and-badges.png");
    EXPECT_GT (pinkPixels (image, faceArea (learnt)), 300) << "the learn ring";
    EXPECT_TRUE (editor->midiLearnNotice.isVisible());
    EXPECT_GT (pinkPixels (image, editor->midiLearnNotice.getBounds()), 100) << "the notice text";
}

// At the narrowest editor a knob is barely wider than its face, narrower than the learn halo; the
// halo is still drawn whole, beyond the knob's sides.
TEST_F (LearnAndModulationPictures, TheLearnHaloReachesBeyondANarrowKnob)
{
    openEditor (1200, 620);
    auto& knob = *editor->mainPage.combKnobs[0];
    const auto knobArea = boundsInEditor (knob);
    const auto face = editor->getLocalArea (&knob, knob.slider.getBounds());
    ASSERT_LT (face.getX() - knobArea.getX(), 7) << "the knob leaves room for the halo at this size";

    const auto idle = preview::render (*editor);
    rightClick (knob.slider);
    const auto learning = shoot ("midi-learn-halo-narrow-knob.png");

    // Just outside each side of the knob, level with the middle of its face.
    const auto middle = face.getCentreY() - face.getHeight() / 4;
    // Strips 3 pixels wide, centred on the face: for a face 40 high they start 10 above its middle
    // and are 20 high.
    const juce::Rectangle<int> sides[] { { knobArea.getX() - 3, middle, 3, face.getHeight() / 2 },
                                         { knobArea.getRight(), middle, 3, face.getHeight() / 2 } };

    for (const auto& side : sides)
    {
        int reddened = 0;
        // Compares with the picture taken before the click, so a halo too faint for the pink
        // limits still counts. A strip 20 high has 60 pixels, of which at least 21 must have
        // gained more than 10 in red.
        for (int y = side.getY(); y < side.getBottom(); ++y)
            for (int x = side.getX(); x < side.getRight(); ++x)
                reddened += learning.getPixelAt (x, y).getRed() > idle.getPixelAt (x, y).getRed() + 10 ? 1 : 0;

        EXPECT_GT (reddened, side.getHeight()) << "halo beside the knob at x " << side.getX();
    }
}

TEST_F (LearnAndModulationPictures, MatrixDepthsOfBothSignsAndNone)
{
    openEditor (1200, 620);
    editor->showModulationPage();
    editor->showModSubPage (2);

    const float depths[] { 100.0f, 60.0f, 25.0f, 0.0f, -25.0f, -60.0f, -100.0f };
    for (int slot = 0; slot < (int) std::size (depths); ++slot)
        route (slot, slot % 8 + 1, slot + 1, depths[slot]);

    const auto image = shoot ("matrix-depths.png");

    // Slot 3 is the one given a depth of 0 in the list above.
    const auto& zero = *editor->modulationPage.matrixPage.matrixRows[3].depth;
    const auto zeroBar = editor->getLocalArea (&zero, zero.getLocalBounds().removeFromTop (4));
    EXPECT_EQ (pinkPixels (image, zeroBar), 0) << "0 % shows an empty bar";
}

TEST_F (LearnAndModulationPictures, ModulationRingsAtTheSmallestAndLargestSizes)
{
    for (const auto size : { juce::Point<int> (1200, 560), juce::Point<int> (1800, 1100) })
    {
        openEditor (size.x, size.y);
        route (0, 1, 1, 60.0f);  // comb frequency
        route (1, 5, 2, -40.0f); // comb feedback
        route (2, 2, 22, 50.0f); // master output

        const auto image = shoot ("rings-" + juce::String (size.x) + "x" + juce::String (size.y) + ".png");
        // Only the comb frequency's ring is counted; the other two are there for the eye.
        EXPECT_GT (pinkPixels (image, faceArea (editor->mainPage.combKnobs[0]->slider)), 200);
        editor.reset();
    }
}
} // namespace
