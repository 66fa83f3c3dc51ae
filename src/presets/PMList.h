#pragma once

#include "presets/PMSimpleButton.h"

#include <cstdint>

// What a row of a PMList reports to the list.
class PMListItemDelegate
{
public:
    virtual ~PMListItemDelegate() = default;
    virtual void itemClicked (int32_t index) = 0;
    virtual void itemDeleteClicked (int32_t index) = 0;
};

// A plain column of 24-pixel rows, each with an optional trash-can button. It is refilled by
// clearing and adding, never edited row by row; the owner places the rows (its scroller's
// updateContentSize, then resized) after filling.
class PMList : public juce::Component,
               public PMListItemDelegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void listItemSelected (int32_t listId, int32_t row) = 0;
        virtual void listItemDeleteRequested (int32_t listId, int32_t row) = 0;
    };

    // One row. A click is reported only when the release lies on the row, the row is not
    // already selected and the list scrolled by at most 1 pixel since the press.
    class Item : public juce::Component,
                 public PMSimpleButton::Delegate
    {
    public:
        Item (PMListItemDelegate* owner, const juce::Font& font, const juce::String& text,
              int32_t index, bool deletable, bool selected);

        void mouseDown (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent& event) override;
        void paint (juce::Graphics& g) override;
        void resized() override;
        void simpleButtonClicked (PMSimpleButton* button) override;

        juce::Font font;
        int32_t pressListY = 0;         // the list's y inside its scroller when the press began
        bool pressed = false;
        PMListItemDelegate* owner;      // the list; not owned
        PMSimpleButton deleteButton;    // a child only when deletable
        juce::String text;
        int32_t index;                  // reported to the owner
        bool deletable;
        bool selected;

    private:
        JUCE_DECLARE_NON_COPYABLE (Item)
    };

    explicit PMList (Delegate* delegate = nullptr, int32_t listId = 0);
    ~PMList() override;

    void addItem (const juce::String& text, int32_t index, bool deletable, bool selected);
    void clearItems();

    // Marks every row whose index equals i and unmarks the others; -1 clears the selection.
    void setSelectedIndex (int32_t i);

    int getNumItems() const { return items.size(); }
    Item* getItem (int row) const { return items[row]; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void itemClicked (int32_t index) override;
    void itemDeleteClicked (int32_t index) override;

    juce::Font font;                // height 14 until the first row is added, 13 after
    int32_t listId;                 // passed back in every delegate call
    Delegate* delegate;             // not owned
    juce::OwnedArray<Item> items;   // in row order

private:
    JUCE_DECLARE_NON_COPYABLE (PMList)
};
