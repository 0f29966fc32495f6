#pragma once

// Which columns a status table shows, in the order they appear.

namespace kelvo {

struct ColumnVisibility {
  // The query named the columns; the table then adds none of its own.
  bool explicitly_selected = false;
  bool id = true;
  bool status = true;
  bool priority = false;
  bool enqueue_at = false;
  bool dependencies = false;
  bool label = false;
  bool command = true;
  bool path = true;
  bool start = true;
  bool end = true;

  friend bool operator==(const ColumnVisibility&, const ColumnVisibility&) = default;
};

}  // namespace kelvo
