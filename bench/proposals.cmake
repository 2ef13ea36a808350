# Proposal cards: the looks of 100 cards after one book change, against decoding the same
# 100 proposals.
vorn_bench(vorn_proposals_bench proposals_bench.cpp)
target_link_libraries(vorn_proposals_bench PRIVATE vorn_surfaces_proposals vorn_client)
