/*
 * Supplies the whole wording of the About page as one string, joined from a long fixed text and a
 * few values set by the build and by JUCE. The fixed text runs from history through technique to
 * the sources and stops in the middle of a credits sentence, where the maker's name, the JUCE
 * version and the plug-in's version are added. No state is kept, and the string carries no styling
 * beyond line breaks, indents and capitals. The descriptions of the controls are plain prose with
 * no link to the parameters, so a renamed control or changed range has to be followed here by
 * hand.
 */
#include "editor/overlays/AboutOverlay.h"

// The About page's text, written for musicians: where the two effects come from, how they work,
// and who made what this plug-in is built on.

namespace vellicor
{
// Static, so the text can be fetched without an overlay; each call builds a new string and hands
// it over by value. The figures in the prose depend on each other and have to change together: a
// delay of 5 ms is 1 / 0.005 = 200 Hz, so the teeth lie at 200, 400 and 600 Hz. With a negative g
// the same delay puts them at 100, 300 and 500 Hz, the odd multiples of half that pitch, which is
// why the text speaks of an octave lower.
juce::String AboutOverlay::text()
{
    // A raw literal keeps quotes and line breaks exactly as typed, including the break right after
    // its opening, so the text begins with an empty line. It ends at the first closing parenthesis
    // directly followed by a double quote, a pair the prose must therefore avoid. Paragraphs stay
    // on one source line because wrapping them would put hard breaks on the page. The characters
    // are plain ASCII, as this juce::String constructor expects, hence spellings such as "ueber".
    // The String has to come first in the sum, since two bare literals cannot be added with a plus
    // sign.
    return juce::String (R"(
VELLICOR: TWO OLD IDEAS, REWIRED

Vellicor joins two related ways of giving a sound a pitch it did not have. The comb filter lets a sound interfere with a delayed copy of itself; the resonator stores energy at a few chosen frequencies and lets it ring out. Both are older than electronics: a wall that echoes a voice back a few milliseconds late is a comb filter, and a bottle that hums when you blow across it is a resonator. Vellicor puts one of each in series, in the order you choose, so a pluck, a drum loop or a voice can be tuned, coloured and made to ring.

COMB FILTER - HISTORY

Listeners noticed the effect long before anyone drew a graph of it. In 1693 Christiaan Huygens described how the splash of a fountain at the Chateau de Chantilly came back from a long flight of stone steps as a clear musical tone: every step returned the sound a little later than the one before, and the regular delay became a pitch. Acousticians later called this repetition pitch.

Purpose-built comb structures came out of telephone and speech research. At Bell Telephone Laboratories around 1960, Manfred Schroeder and Ben Logan looked for a way to add reverberation to recordings and to test signals without building a room. Their answer was built from recirculating delays: in Schroeder's design of 1962, several feedback comb filters in parallel feed a chain of all-pass filters that smear the echoes into a smooth tail. James A. Moorer added a low-pass filter inside each feedback loop in 1979, so that high frequencies die away sooner, as they do in a real hall. In 1983 Kevin Karplus and Alex Strong showed that a short comb with a gentle averaging filter in its loop, started with a burst of noise, sounds remarkably like a plucked string; David Jaffe and Julius O. Smith soon extended the idea into a tunable instrument model.

TECHNICALLY

A comb filter adds a signal to a copy of itself delayed by T seconds. The feed-forward form is

    y[n] = x[n] + g * x[n - M]

and the feedback form, which Vellicor uses, sends the output back into the delay:

    y[n] = x[n] + g * y[n - M]

where M is the delay in samples (T = M / sample rate) and g the gain of the copy. Frequencies whose period fits a whole number of times into T arrive in step and are reinforced; the ones in between arrive out of step and cancel. Drawn as a frequency response this gives evenly spaced peaks, the teeth of the comb, 1/T hertz apart: a delay of 5 ms gives teeth at 200, 400, 600 Hz and so on, heard as a pitch of 200 Hz. With feedback every pass round the loop multiplies the echo by g, so the closer g comes to 1, the sharper the teeth and the longer the ring. A negative g moves the teeth to the odd harmonics of half the frequency, which sounds an octave lower and hollow, like a clarinet.

The comb stage maps onto this structure directly. FREQUENCY sets 1/T, the pitch of the teeth, and FINE tunes it in cents. FEEDBACK is g (negative values give the hollow odd-harmonic comb). DAMPING is a low-pass filter inside the loop, Moorer's idea: the higher you turn it, the faster the upper teeth fade. LOW CUT and HIGH CUT filter the loop too, so the feedback keeps only the band you want. DRIVE saturates the loop, so loud passages thicken instead of running away. RESONANCE adds a small tuned resonator on the comb's output that leans on the fundamental. SPREAD tunes the left channel down and the right channel up, by up to 50 cents each; WIDTH scales the difference between the two channels, and MIX blends the comb with the dry signal.

WHERE COMB FILTERS APPEAR OUTSIDE EFFECT PLUG-INS

- A microphone on a stand hears the direct sound and its reflection from the floor or a desk a fraction of a millisecond later: a comb, heard as a thin, phasey tone.
- Two loudspeakers playing the same signal comb-filter each other everywhere except exactly between them.
- Flanging, first done by running two tape machines with the same recording and slowing one by hand on the rim of its reel, is a comb filter whose delay sweeps.
- Many analogue colour television receivers used comb filters with a delay of one picture line to separate the colour signal from the picture detail.
- Radar uses delay-line cancellers, feed-forward combs that remove echoes from anything that does not move.
- Cascaded integrator-comb (CIC) filters, described by Eugene Hogenauer in 1981, reduce the sample rate inside many converters and radio receivers.

RESONATOR - HISTORY

A resonator is anything that prefers to vibrate at certain frequencies - its modes - and keeps vibrating after it has been struck. Bells, bars, strings, pipes and the body of every acoustic instrument are resonators. In 1787 Ernst Chladni made the modes of metal plates visible by scattering sand on them and bowing the edge; the sand gathered on the lines that stay still. In the 1860s Hermann von Helmholtz analysed sounds with a set of tuned hollow spheres, each of which answers only its own frequency: held to the ear, a sphere sings out when that partial is present. Lord Rayleigh's Theory of Sound (1877-78) described the modes of strings, bars, membranes and air cavities in the terms still used today.

Real objects are seldom harmonic. A free bar, such as a glockenspiel key, has overtones at about 2.76, 5.40 and 8.93 times its fundamental, which is why makers of marimbas and vibraphones carve material away from the underside to pull the overtones into tune. Church bells are tuned so that partials an octave below, a minor third above and a fifth above the strike note ring along with it; that minor third gives a bell its plaintive colour.

DIGITAL RESONATORS

The digital resonator is a two-pole filter: each new output sample is the input plus a weighted sum of the last two outputs,

    y[n] = x[n] + 2r cos(w) * y[n - 1] - r^2 * y[n - 2]

where w sets the frequency and r, just below 1, sets how long it rings. Filters of this kind became the building blocks of speech synthesis: Dennis Klatt's formant synthesiser of 1980 shapes a buzz with a handful of them to imitate the resonances of the vocal tract. Modal synthesis, developed in the 1980s and 1990s, models an object as a bank of such resonators tuned to its measured modes and excites them with a strike or a scrape.

The resonator stage is such a bank of up to eight band-pass modes. FREQUENCY tunes the lowest mode and MODES sets how many sound. HARMONICITY stretches the spacing of the upper modes above the harmonic series (towards bars and bells) or squeezes it below. DECAY is the time the modes take to fade by 60 dB, Q MULT narrows or widens them, BRIGHTNESS sets how loud the upper modes are against the lowest, and DAMPING makes each higher mode quieter still. DRIVE saturates what strikes the bank, SPREAD detunes the two channels' banks against each other, WIDTH scales the stereo difference and MIX blends the bank with the dry signal.

RESONATORS OUTSIDE AUDIO EFFECTS

- Helmholtz resonators tuned to the worst boom of an engine sit in the intake and exhaust of many cars.
- Every radio tunes its station with a resonant circuit of a coil and a capacitor.
- Quartz crystals, first used as resonators around 1920, keep the time in watches, computers and phones.
- Microwave ovens and radar transmitters generate their power in resonant metal cavities.
- Lasers and Fabry-Perot interferometers are optical resonators: two mirrors facing each other, whose response is, fittingly, a comb of evenly spaced peaks.
- Measuring instruments weigh films a few atoms thick, or feel single molecules, by watching how far a tiny crystal or cantilever's resonance shifts.

TIDBITS

- The comb filter is named after its picture: plotted against frequency, its evenly spaced peaks look like the teeth of a comb.
- The plucked-string algorithm of 1983 was designed to run on the very modest hardware of the day; it needs little more than a delay line and an average of two samples.
- A single stairway, a tiled corridor or a picket fence can turn a handclap into a short chirp of pitch: each step or post sends back its own echo, evenly spaced in time.
- Helmholtz's resonator spheres were sold as laboratory instruments for decades; sets of them survive in physics collections around the world.

SOURCES / HISTORICAL REFERENCES

- C. Huygens, letter on the echo of the steps at Chantilly, 1693 (Oeuvres completes).
- E. F. F. Chladni, Entdeckungen ueber die Theorie des Klanges, Leipzig, 1787.
- H. von Helmholtz, Die Lehre von den Tonempfindungen (On the Sensations of Tone), 1863.
- J. W. Strutt, Lord Rayleigh, The Theory of Sound, 1877-78.
- M. R. Schroeder and B. F. Logan, "Colorless" artificial reverberation, Journal of the Audio Engineering Society 9(3), 1961.
- M. R. Schroeder, Natural sounding artificial reverberation, Journal of the Audio Engineering Society 10(3), 1962.
- J. A. Moorer, About this reverberation business, Computer Music Journal 3(2), 1979.
- D. H. Klatt, Software for a cascade/parallel formant synthesizer, Journal of the Acoustical Society of America 67(3), 1980.
- E. B. Hogenauer, An economical class of digital filters for decimation and interpolation, IEEE Transactions on Acoustics, Speech, and Signal Processing 29(2), 1981.
- K. Karplus and A. Strong, Digital synthesis of plucked-string and drum timbres, Computer Music Journal 7(2), 1983.
- D. A. Jaffe and J. O. Smith, Extensions of the Karplus-Strong plucked-string algorithm, Computer Music Journal 7(2), 1983.

CREDITS

Vellicor by )")
        + JucePlugin_Manufacturer + ", 2026. Vellicor is free software under the GNU General Public License, "
          "version 3 or later.\n"
        + "Built with " + juce::SystemStats::getJUCEVersion()
        + ", used under the GNU General Public License version 3, as packaged by Debian; through JUCE it uses the FreeType, libpng, libjpeg and zlib libraries for fonts and images "
          "and ALSA for audio and MIDI on Linux. The plug-in formats come from the kits that JUCE ships: Steinberg's "
          "VST3 SDK, and the LV2 headers with the serd, sord, sratom and lilv libraries.\n"
        + "Version " + JucePlugin_VersionString + " (development series).\n";
}
} // namespace vellicor
