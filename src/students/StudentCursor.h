#pragma once
// The students of a list (keys in the list's order) with a current row, the
// way the student list hands them to the student record: the record moves
// the current row while it opens and when it steps to the previous or next
// student, and the list sees that position afterwards.
//
// Positions: 0 .. size()-1 are rows; -1 is "before the first row" and
// size() is "past the last row": both mean there is no current row.
#include <QList>

struct StudentCursor
{
    QList<int> keys;
    int pos = -1;

    int size() const { return int(keys.size()); }
    bool isEmpty() const { return keys.isEmpty(); }
    bool hasCurrent() const { return pos >= 0 && pos < size(); }
    // The current row's key; 0 when there is no current row.
    int current() const { return hasCurrent() ? keys.at(pos) : 0; }

    void moveFirst() { pos = isEmpty() ? -1 : 0; }
    void moveLast() { pos = size() - 1; }
    // One row forward. Past the last row it stays on the last row and
    // returns false (from "past the last row" too, so the caller never
    // fails there).
    bool moveNext()
    {
        if (isEmpty())
            return false;
        if (pos + 1 >= size()) {
            if (pos >= size())
                pos = size(); // keeps "no current row" after a failed search
            else
                pos = size() - 1;
            return false;
        }
        ++pos;
        return true;
    }
    // One row back. From "past the last row" it reaches the last row;
    // before the first row it goes back to the first row and returns false.
    bool movePrevious()
    {
        if (isEmpty())
            return false;
        if (pos > size())
            pos = size();
        if (pos - 1 < 0) {
            pos = 0;
            return false;
        }
        --pos;
        return true;
    }
    // Searches forward from the current row for `key`. Without a current
    // row nothing moves and the result is false; when the key is not found
    // the cursor ends past the last row.
    bool findForward(int key)
    {
        if (!hasCurrent())
            return false;
        for (int i = pos; i < size(); ++i) {
            if (keys.at(i) == key) {
                pos = i;
                return true;
            }
        }
        pos = size();
        return false;
    }
};
