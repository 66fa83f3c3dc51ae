/*
 * Builds a column of preset rows and routes their input. Each Item reports a click or a trash
 * press to the list through PMListItemDelegate. The list updates the selection and passes the
 * row's index, with its listId, to its own Delegate. resized stacks the rows at 24 pixels each.
 * paint draws "[EMPTY]" only while there are no rows.
 */
#include "presets/PMList.h"

#include "PresetArt.h"
#include "presets/PresetArtImages.h"

#include <cmath>
#include <cstdlib>

namespace
{
constexpr float rowHeight = 24.0f;
}

PMList::Item::Item (PMListItemDelegate* ownerList, const juce::Font& listFont, const juce::String& rowText,
                    int32_t rowIndex, bool isDeletable, bool isSelected)
    : font (listFont.withHeight (13.0f)),
      owner (ownerList),
      text (rowText),
      index (rowIndex),
      deletable (isDeletable),
      selected (isSelected)
{
    // Only deletable rows get the trash button. Its normal image also serves as the disabled
    // image, drawn at 18 by 18.
    if (deletable)
    {
        const auto can = PRESET_ART (pm_trash_png);
        deleteButton.setImages (can, PRESET_ART (pm_trash_pressed_png), can, 18.0f, 18.0f);
        deleteButton.delegate = this;
        addAndMakeVisible (deleteButton);
    }
}

void PMList::Item::mouseDown (const juce::MouseEvent&)
{
    // The list's y inside its scroller changes as it scrolls; a press that scrolled is no click.
    pressListY = getParentComponent() != nullptr ? getParentComponent()->getY() : 0;
    pressed = true;
    repaint();
}

void PMList::Item::mouseUp (const juce::MouseEvent& event)
{
    if (! pressed)
        return;

    pressed = false;
    const auto at = event.getPosition();
    const auto listY = getParentComponent() != nullptr ? getParentComponent()->getY() : 0;
    const bool inside = at.x >= 0 && at.x < getWidth() && at.y >= 0 && at.y < getHeight();

    // Compares the list's y at press and release. For example, a press with the list at -48 and a
    // release at -50 differ by 2, so a drag that scrolled reports no click.
    if (inside && ! selected && std::abs (pressListY - listY) <= 1 && owner != nullptr)
        owner->itemClicked (index);

    repaint();
}

void PMList::Item::paint (juce::Graphics& g)
{
    if (selected)
        g.fillAll (juce::Colour (0xff555555u));

    g.setColour (juce::Colour (0xffffffffu));
    g.setFont (font);
    g.drawText (text, juce::Rectangle<int> (5, 0, getWidth() - 5, getHeight()), juce::Justification::centredLeft, true);
}

void PMList::Item::resized()
{
    if (deletable)
        deleteButton.setBounds (getWidth() - 20, 0, 20, getHeight());
}

void PMList::Item::simpleButtonClicked (PMSimpleButton*)
{
    if (owner != nullptr)
        owner->itemDeleteClicked (index);
}

PMList::PMList (Delegate* listDelegate, int32_t id)
    : font (PresetArtImages::makeSemiBoldFont()),
      listId (id),
      delegate (listDelegate)
{
}

PMList::~PMList()
{
    clearItems();
}

void PMList::addItem (const juce::String& text, int32_t index, bool deletable, bool selected)
{
    // Once a row has been added, "[EMPTY]" is drawn at 13 too.
    font.setHeight (13.0f);
    // The OwnedArray owns each row and deletes it in clearItems; the list also holds it as a
    // child.
    auto* item = items.add (new Item (this, font, text, index, deletable, selected));
    addAndMakeVisible (item);
}

void PMList::clearItems()
{
    // Children are detached first, so no deleted row stays in the component tree.
    removeAllChildren();
    items.clear (true);
}

void PMList::setSelectedIndex (int32_t i)
{
    for (auto* item : items)
    {
        const bool select = item->index == i;
        if (item->selected != select)
        {
            item->selected = select;
            item->repaint();
        }
    }
}

void PMList::paint (juce::Graphics& g)
{
    // Rows cover the list, so text is drawn only when it is empty.
    if (! items.isEmpty())
        return;

    g.setColour (juce::Colour (0xff202020u));
    g.setFont (font);
    g.drawText ("[EMPTY]", getLocalBounds(), juce::Justification::centred, true);
}

void PMList::resized()
{
    for (int i = 0; i < items.size(); ++i)
    {
        // Row i starts at i * 24; row 3 sits at y 72.
        const auto y = static_cast<int> (static_cast<float> (i) * rowHeight);
        items[i]->setBounds (0, y, getWidth(), static_cast<int> (rowHeight));
    }

    repaint();
}

void PMList::itemClicked (int32_t index)
{
    // The row is marked before the delegate hears of it, so the delegate already sees the new
    // selection.
    setSelectedIndex (index);
    if (delegate != nullptr)
        delegate->listItemSelected (listId, index);
}

void PMList::itemDeleteClicked (int32_t index)
{
    if (delegate != nullptr)
        delegate->listItemDeleteRequested (listId, index);
}
