#include "editor/SharedFonts.h"

#include "BinaryData.h"

namespace
{
    SharedFonts* sharedFonts = nullptr;
    int32_t sharedFontUsers = 0;

    // Every font gets a typeface of its own, made from the embedded SemiBold data.
    juce::Font makeSemiBoldFont()
    {
        return juce::Font (juce::Typeface::createSystemTypefaceFor (BinaryData::Overpass_600SemiBold_ttf,
                                                                     static_cast<size_t> (BinaryData::Overpass_600SemiBold_ttfSize)));
    }
}

SharedFonts* SharedFonts::acquire()
{
    auto readout = makeSemiBoldFont();
    auto spare = makeSemiBoldFont();
    auto label = makeSemiBoldFont();
    ++sharedFontUsers;

    if (sharedFonts == nullptr)
        sharedFonts = new SharedFonts { readout, spare, label };

    return sharedFonts;
}

void SharedFonts::release()
{
    // A release without a matching acquire must not drive the count below zero, or the next
    // editor would find the record gone while the count still says it is in use.
    if (sharedFontUsers <= 0)
        return;

    if (--sharedFontUsers == 0)
    {
        // Members go in reverse order: labelFont, spareFont, then readoutFont.
        delete sharedFonts;
        sharedFonts = nullptr;
    }
}

SharedFonts* SharedFonts::get()
{
    return sharedFonts;
}

int32_t SharedFonts::users()
{
    return sharedFontUsers;
}
