/*
 * Converts numbers between command-line text and doubles without regard to the user's locale,
 * parsing with from_chars and printing through a stream set to the classic locale.
 */
#include "CommandLineValues.h"

#include <charconv>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace vellicor::render
{
std::optional<double> parseNumber (const juce::String& text)
{
    auto word = text.trim().toStdString();

    // from_chars takes no leading plus; people write "+3" for gains, so it is accepted here.
    if (word.size() > 1 && word.front() == '+' && word[1] != '-')
        word.erase (0, 1);

    if (word.empty())
        return std::nullopt;

    double value = 0.0;
    const auto* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars (word.data(), end, value);

    // from_chars also accepts "inf" and "nan", so isfinite must reject them.
    if (error != std::errc() || stop != end || ! std::isfinite (value))
        return std::nullopt;

    return value;
}

juce::String formatNumber (double value)
{
    std::ostringstream stream;
    stream.imbue (std::locale::classic());
    // Negative zero would print as "-0", so either zero is replaced by plain 0.0.
    stream << std::setprecision (6) << (value == 0.0 ? 0.0 : value);
    return stream.str();
}
} // namespace vellicor::render
