#include "VTGlobalSettings.h"

#include <cstring>
#include <limits>

namespace
{
    // This program writes one short entry. The framework adds each entry it reads with a search
    // through those before it, so a large file (or one that unpacks large) of many entries would
    // keep every instance from loading for minutes; a file over this size is none of ours.
    constexpr juce::int64 largestSettings = 64 * 1024;

    // Reads a binary settings body as the framework's loader does, through the same streams and
    // with the same calls, so that on a damaged compressed stream it gets the very bytes the
    // loader gets: a failing checksum drops whatever the read that meets it unpacked, so what
    // arrives depends on how the stream is read. The loader counts its entries down from the
    // stored int, which overflows when that int is the lowest one.
    bool binaryBodyIsSafe (juce::InputStream& body)
    {
        juce::BufferedInputStream in (body, 2048);
        const auto start = in.getPosition();
        const auto overLargest = [&] { return in.getPosition() - start > largestSettings; };

        auto numValues = in.readInt();

        if (numValues == std::numeric_limits<int>::min())
            return false;

        // The loader's readString takes a string from what is buffered or else reads it byte by
        // byte, so reading byte by byte asks the stream below for the same; it can also stop as
        // soon as the body is too large rather than hold a huge string.
        const auto skipString = [&]
        {
            while (! overLargest())
                if (in.readByte() == 0)
                    return true;

            return false;
        };

        while (--numValues >= 0 && ! in.isExhausted())
            if (! skipString() || ! skipString())
                return false;

        // What the loader leaves unread counts towards the size too.
        char rest[4096];

        while (! overLargest() && in.read (rest, sizeof (rest)) > 0) {}

        return ! overLargest();
    }

    // Whether the framework's reader can take the file as it is. A file without one of the
    // binary tags is parsed as XML straight from its bytes, and on malformed UTF-8 that parser
    // steps over the end of its buffer.
    bool frameworkCanRead (const juce::File& file)
    {
        // A missing file is not parsed at all.
        if (! file.existsAsFile())
            return true;

        if (file.getSize() > largestSettings)
            return false;

        // Opened and told apart by its tag as the framework's loader does.
        juce::FileInputStream fileStream (file);

        // Nor is one that cannot be read.
        if (! fileStream.openedOk())
            return true;

        const auto magicNumber = fileStream.readInt();

        if (magicNumber == static_cast<int> (juce::ByteOrder::makeInt ('C', 'P', 'R', 'P')))
        {
            juce::SubregionStream subStream (&fileStream, 4, -1, false);
            juce::GZIPDecompressorInputStream gzip (subStream);
            return binaryBodyIsSafe (gzip);
        }

        if (magicNumber == static_cast<int> (juce::ByteOrder::makeInt ('P', 'R', 'O', 'P')))
            return binaryBodyIsSafe (fileStream);

        juce::MemoryBlock bytes;
        fileStream.setPosition (0);
        fileStream.readIntoMemoryBlock (bytes);
        bytes.append ("", 1);
        return juce::CharPointer_UTF8::isValidString (static_cast<const char*> (bytes.getData()),
                                                      static_cast<int> (bytes.getSize()));
    }
}

VTGlobalSettings::VTGlobalSettings (const juce::String& name)
    : ProductFolders (name)
{
    juce::PropertiesFile::Options options;
    options.applicationName = name;
    options.filenameSuffix = ".settings";
    options.folderName = "Vantrelle";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;
    options.processLock = nullptr;

    // The file is given explicitly, so the folder options above only describe it; the
    // framework loads the file when it exists and starts empty otherwise.
    const auto file = userFolder.getChildFile (name + ".settings");

    setAsideIfDamaged (file);
    settingsFile = std::make_unique<juce::PropertiesFile> (file, options);
    dropDamagedEntries (*settingsFile);
}

void VTGlobalSettings::setAsideIfDamaged (const juce::File& file)
{
    // A file the framework cannot read safely or quickly is damaged beyond use, and reading it
    // could crash or stall the host as each instance opens: it goes, as the next save would
    // replace it anyway.
    if (! frameworkCanRead (file))
        file.deleteFile();
}

void VTGlobalSettings::reload()
{
    if (settingsFile == nullptr)
        return;

    // This copy's own unsaved change goes to disk first rather than being lost.
    settingsFile->saveIfNeeded();

    const auto file = settingsFile->getFile();
    setAsideIfDamaged (file);

    // The framework's reload adds what it reads to what the copy holds; a key removed from the
    // file, or a file gone, must not leave the old value behind.
    {
        const juce::ScopedLock sl (settingsFile->getLock());
        settingsFile->getAllProperties().clear();
    }

    settingsFile->reload();
    dropDamagedEntries (*settingsFile);
}

void VTGlobalSettings::dropDamagedEntries (juce::PropertiesFile& file)
{
    // A damaged file can hand back text that is not valid UTF-8. The framework writes text back
    // with the length its characters decode to, not the bytes held, which runs such an entry
    // into the ones after it, so every later save would lose the zoom. Such an entry is no
    // setting of ours: it goes.
    const auto isWhole = [] (const juce::String& text)
    {
        const auto* bytes = text.toRawUTF8();
        return juce::CharPointer_UTF8::isValidString (bytes, std::numeric_limits<int>::max())
            && text.getNumBytesAsUTF8() == std::strlen (bytes);
    };

    auto& entries = file.getAllProperties();

    for (int i = entries.size(); --i >= 0;)
        if (! isWhole (entries.getAllKeys()[i]) || ! isWhole (entries.getAllValues()[i]))
            entries.remove (i);

    // The zoom is read with the framework's number reader, which adds up an exponent's digits
    // in an int that ten digits can overflow. This program writes a whole number of percent, and
    // no text of ten characters or fewer reaches that overflow: a longer zoom is damage too.
    if (entries["Zoom"].length() > 10)
        entries.remove ("Zoom");
}

VTGlobalSettings::~VTGlobalSettings()
{
    // The properties file writes pending changes as it goes, before the folder fields.
    settingsFile.reset();
}
