# SPDX-License-Identifier: GPL-3.0-or-later
# The literal methods, for the tests and the fuzz targets that compare the methods with them.
set(fuelkart_oracle_sources
  ${CMAKE_CURRENT_LIST_DIR}/literal_approximation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/literal_avg_inj_time.cpp
  ${CMAKE_CURRENT_LIST_DIR}/literal_avg_map.cpp
  ${CMAKE_CURRENT_LIST_DIR}/literal_ecu_methods.cpp
  ${CMAKE_CURRENT_LIST_DIR}/literal_map_table.cpp)
