#pragma once

class QWidget;

// The windows' backdrop: white under the tiled backdrop picture, shown while the
// preferences ask for window colour.
//
// A text and the ground it stands on come from one source. The backdrop picture is
// light, so whatever stands on it without a ground of its own (labels, check boxes,
// headings) is drawn in dark ink set with the picture, whatever the desktop's colours;
// without the backdrop both follow the desktop's palette. Controls with a ground of their
// own (fields, lists, buttons) follow the palette either way.
class WindowBackdrop
{
public:
    // The picture and its ink when `useWindowColor`, else the desktop's own window colour
    // and text colour. The pages among the content's children (setPage) lie on the
    // picture, or on paper of their own without it.
    static void show(QWidget *content, bool useWindowColor);

    // A canvas that draws a page of its own in dark ink (a recipe, the shopping list):
    // where no backdrop picture lies behind it, it lays white paper under the page rather
    // than show the desktop's window colour, which may be dark.
    static void setPage(QWidget *canvas);

private:
    // Sets the picture as the content's window colour, with the ink of the text on it;
    // both show only while the content fills its own background.
    static void setPicture(QWidget *content);
};
