# Proposal cards: the looks of 100 cards after one book change, against decoding the same
# 100 proposals.
vorn_bench(vorn_proposals_bench proposals_bench.cpp)
target_link_libraries(vorn_proposals_bench PRIVATE vorn_surfaces_proposals vorn_client)
# The first frame of a column of 20 proposal cards against 20 plain text blocks.
if(VORN_BUILD_UI)
  vorn_bench(vorn_proposals_frame_bench proposals_frame_bench.cpp)
  target_link_libraries(vorn_proposals_frame_bench PRIVATE vorn_bench_offscreen_main)
  target_link_libraries(vorn_proposals_frame_bench PRIVATE vorn_qml_modules vorn_ui_proposals vorn_ui_design
    vorn_runtime_testing Qt6::Quick Qt6::Test)
endif()
