#ifndef RELIEF_DRIVER_PICTURE_NAME_H
#define RELIEF_DRIVER_PICTURE_NAME_H

#include <string>

// The name a whole sequence file goes by in titles: its output stem, or its
// file name as one word when that leaves nothing.
std::string fileLabel(const std::string& path);

// How the pictures name one side of a run in their titles and on their axes,
// the same way whether it is every record of a file or one: by the file's
// label, and when the side is one record of a file of several, with that
// record's short name after it: "H1 (AKGH01000002.1)".
std::string pictureName(const std::string& path, const std::string& record_label,
                        bool one_of_several);

#endif
