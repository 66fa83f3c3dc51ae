#pragma once

// An outside source of preset changes. Only the receiving side exists: the preset manager's
// controller implements Delegate; nothing in the plug-in sends to it.
class PresetChangeObserver
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;

        // message: "p" reload the catalogue and keep the selection, "r" the user presets
        // changed, anything else a preset payload as Base64 text. sender may be null.
        virtual void presetChangeNotification (PresetChangeObserver* sender, const char* message) = 0;
    };

    PresetChangeObserver() = delete;
};
