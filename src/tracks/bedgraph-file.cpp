/*
 * Turns per-position heights into a bedGraph track, writing the track line straight to the file
 * before any row goes through TabLines.
 */
#include "relief/tracks/bedgraph-file.h"

#include "relief/tracks/tab-lines.h"

namespace {

// Track attributes are double-quoted; a quote inside would end them early.
std::string quoted(std::string text) {
  for (char& c : text)
    if (c == '"') c = '\'';
  return '"' + text + '"';
}

}  // namespace

void writeBedGraph(relief::ReplacingFile& file, const std::vector<RecordSpan>& records,
                   const std::string& name, const std::string& description, const int* silhouette,
                   int min_height) {
  const std::string track =
      "track type=bedGraph name=" + quoted(name) + " description=" + quoted(description) + "\n";
  file.write(track.data(), track.size());
  TabLines lines(file);
  for (const RecordSpan& record : records) {
    const int* values = silhouette + record.start;
    // The cut is applied before runs are compared, so different low values merge. With min_height
    // 3, heights 5 5 2 1 0 4 give 0-2 at 5, 2-5 at 0 and 5-6 at 4.
    const auto shown = [&](int k) { return values[k] >= min_height ? values[k] : 0; };
    for (int start = 0; start < record.length;) {
      const int value = shown(start);
      int end = start + 1;
      while (end < record.length && shown(end) == value) ++end;
      lines.text(record.name);
      for (const int field : {start, end, value}) lines.number(field);
      lines.endLine();
      start = end;
    }
  }
  lines.flush();
}
