#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The editor's fixed-pixel layout as pure functions of the editor size (and of the processing
// order or modulation sub-page), so the shell only applies rectangles and tests can check them
// without building components. Extra space goes to the cards, displays, panels and matrix rows.
namespace vellicor::geometry
{
using Rect = juce::Rectangle<int>;

constexpr int topBarHeight = 74;
constexpr int bottomStripHeight = 150;
constexpr int modulationHeaderHeight = 54;
constexpr int cardHeaderHeight = 44;
constexpr int numCardControls = 11;
constexpr int numSourceDisplays = 8;
constexpr int numMatrixRows = 24;

struct TopBar
{
    Rect logo, mainPage, modulationPage, order, frequencyDisplay, randomise;
    Rect limiterMode, help, undoRedo, save, load, init;
};

// The top bar: a cluster at each end, the extra width between them.
TopBar topBar (int width, int height);

// Everything below the top bar, inside a 12-pixel margin.
Rect contentArea (int width, int height);

struct MainPage
{
    Rect combCard, resonatorCard;
    Rect bottomStrip; // the strip's painted background
    Rect combDisplay, resonatorDisplay, masterMix, masterOutput;
    Rect keyGlide, keyBendRange, keyTranspose; // the right-hand card's header, at its right end
    Rect keyPriority;                          // the left-hand card's header, at its right end
};

// The MAIN page in the editor: the stage that runs first has its card and its display on the left.
MainPage mainPage (int width, int height, bool combFirst);

// The same in the page's own coordinates (width, height = the content area's size).
MainPage mainPageArea (int pageWidth, int pageHeight, bool combFirst);

// The KEY switch in card coordinates: at the left end of the header, clear of the centred title.
Rect cardKeyButton();

// The resonator's drive-quality switch in card coordinates: just right of its KEY switch, so it
// stays clear of the centred title and, on the right-hand card, of glide, bend and transpose.
Rect resonatorDriveQualityButton();

// The resonator's chord switch in card coordinates: right of its drive-quality switch, still clear
// of the centred title.
Rect resonatorChordButton();

// The slots of a card's eleven controls in card coordinates: six in the upper row, five below.
std::array<Rect, numCardControls> cardControlSlots (int cardWidth, int cardHeight);

struct ModulationPage
{
    Rect background; // the header's painted background
    Rect header;     // header strip in page coordinates
    Rect lfoTab, wanderTab, matrixTab;
    std::array<Rect, numSourceDisplays> sourceDisplays; // empty for the displays not shown
    Rect subPage;                                       // the LFO, WANDER and MATRIX containers
};

// The MODULATION page in its own coordinates (width, height = the content area's size).
ModulationPage modulationPage (int pageWidth, int pageHeight, int subPage);

// Which source displays a sub-page shows: LFO 1-4 on LFO, Wander 1-4 on WANDER, all on MATRIX.
bool sourceDisplayShown (int subPage, int display);

// Generator panel k (0..3) in a LFO or WANDER sub-page: two columns, two rows.
Rect generatorPanel (int pageWidth, int pageHeight, int index);

// A control cell of a generator panel: four columns, two rows, in panel coordinates.
Rect panelCell (int panelWidth, int panelHeight, int column, int row);

struct MatrixRow
{
    Rect enable, source, destination, depth;
};

// Matrix slot 0..23 in the MATRIX sub-page: two columns of twelve rows.
MatrixRow matrixRow (int pageWidth, int pageHeight, int slot);
} // namespace vellicor::geometry
