// The three boundary node lists after the count cards: list 1 the left side, list 2 the right
// side, list 3 the base. Lists 1 and 2 stand twice in the deck; their second copy is passed
// over and replaced in both output decks by the free-field point numbers 1 to n.
#include <algorithm>
#include <vector>

#include "cards/keyword_lines.hpp"
#include "cards/rulers.hpp"
#include "main_model/model_line_reads.hpp"
#include "main_model/sections.hpp"
#include "records/layout.hpp"
#include "records/table.hpp"

namespace conv {

namespace {

constexpr int kNodesPerCard = 30;
constexpr int kMaxListNodes = 999;
// A keyword line of the V6 deck holds this many nodes; the rest go to "+" lines.
constexpr int kNodesPerV6Line = 11;
constexpr int kBaseList = 3;

struct ListKeywords {
  const char* nodes;          // the list's own nodes
  const char* point_numbers;  // the numbers 1 to n (lists 1 and 2 only)
};

ListKeywords keywords_of_list(int list) {
  switch (list) {
    case 1: return {"BDFEML  ", "BDFFL   "};
    case 2: return {"BDFEMR  ", "BDFFR   "};
    default: return {"BDBASE  ", nullptr};
  }
}

// Number of cards of a list of n nodes, 30 to a card; none for a negative n.
long long cards_of_list(std::int32_t n) { return (static_cast<long long>(n) + 29) / kNodesPerCard; }

// One boundary node list; whole cards of 30 are copied, so a list holds at most 990 nodes.
using ListNodes = Table<std::int32_t, kMaxListNodes>;

// Reads the c cards of one list into IB: each card is parsed into NN and all 30 entries of
// NN are copied, so a short card passes on what the card before it (or the section before
// this one) left in NN.
void read_list_cards(MainModelState& s, ListNodes& IB, long long cards) {
  std::vector<Target> card_targets;
  for (int j = 1; j <= kNodesPerCard; ++j) card_targets.emplace_back(s.scratch.NN(j));

  for (long long k = 1; k <= cards; ++k) {
    read_whole_line(s);
    parse_card(s, card_targets);
    for (int j = 1; j <= kNodesPerCard; ++j) IB(kNodesPerCard * (k - 1) + j) = s.scratch.NN(j);
  }
}

// The V5 "(16I5)" lines of `nodes`; an empty list gives one empty line.
void write_v5_nodes(const MainModelState& s, const std::vector<std::int32_t>& nodes) {
  std::vector<Value> values(nodes.begin(), nodes.end());
  write_layout(s.units.IOUT5, "(16I5)", values);
}

// The V6 keyword line with the first 11 nodes and "+" lines with the others.
void write_v6_nodes(const MainModelState& s, const char* keyword,
                    const std::vector<std::int32_t>& nodes) {
  const std::size_t on_keyword_line = std::min<std::size_t>(nodes.size(), kNodesPerV6Line);
  std::vector<Value> values{Value(keyword)};
  values.insert(values.end(), nodes.begin(), nodes.begin() + on_keyword_line);
  write_layout(s.units.IOUT6, "(A8,11I8)", values);
  if (nodes.size() > kNodesPerV6Line) {
    write_continuation_block(s.units.IOUT6,
                             std::span<const std::int32_t>(nodes).subspan(kNodesPerV6Line));
  }
}

void convert_list(MainModelState& s, int list) {
  const std::int32_t n = s.counts.IBND2(list);
  if (n == 0) return;

  ListNodes IB{"IB"};
  const long long cards = cards_of_list(n);
  read_list_cards(s, IB, cards);

  // IB(1) to IB(n), and the numbers 1 to n; both empty for a negative n.
  std::vector<std::int32_t> nodes;
  std::vector<std::int32_t> point_numbers;
  for (std::int32_t i = 1; i <= n; ++i) {
    nodes.push_back(IB(i));
    point_numbers.push_back(i);
  }

  write_v5_nodes(s, nodes);
  const ListKeywords keywords = keywords_of_list(list);
  if (list != kBaseList) {
    for (long long k = 1; k <= cards; ++k) skip_line(s);
    write_v5_nodes(s, point_numbers);
  }

  write_v6_nodes(s, keywords.nodes, nodes);
  if (list != kBaseList) write_v6_nodes(s, keywords.point_numbers, point_numbers);
}

}  // namespace

void write_boundary_lists(MainModelState& s) {
  for (int list = 1; list <= 3; ++list) convert_list(s, list);
  write_column_ruler(s.units.IOUT6);
}

}  // namespace conv
