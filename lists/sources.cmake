list(APPEND MAIHQ7_CORE_SOURCES
  lists/handle_list.cpp
  lists/handle_list_insert.cpp
  lists/handle_list_snapshot.cpp
  lists/handle_list_sort.cpp
  lists/handle_list_image.cpp
  lists/font_list.cpp
  lists/font_record_complete.cpp
  lists/font_list_exports.cpp
  lists/table_names.cpp
  lists/exceptions.cpp
  lists/spellings.cpp
)
