#include "driver/run.hpp"

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "cards/message_box.hpp"
#include "cards/rule_constants.hpp"
#include "cards/unit_numbers.hpp"
#include "driver/run_end.hpp"
#include "driver/run_items.hpp"
#include "records/card_table.hpp"
#include "records/converter_stop.hpp"
#include "records/fatal.hpp"
#include "records/fixed_text.hpp"
#include "records/floating_point.hpp"
#include "records/layout.hpp"
#include "records/run_signals.hpp"
#include "records/table.hpp"
#include "records/units.hpp"
#include "records/value_list.hpp"

namespace conv {

namespace {

// Exit status of the driver's own stops that converted nothing (a missing deck, a typed
// name that gives no base name): the status of every stop of the converter's own.

constexpr std::string_view kEndMessage = "Normal End --- CONV-DRAVOKLINE";

// IFLAG stays 2 without an argument.
void read_mode_flag(int argc, char** argv, RunItems& run) {
  if (argc < 2) return;
  run.IFLAG = mode_flag_of(argv[1]);
}

// The deck name typed at the prompt into FIN; a slash belongs to the name, so a name may
// hold a folder. The end of standard input before a name is error 24.
void read_deck_name(RunItems& run) {
  write_list(kConsoleOut, {"1) PLEASE TYPE THE INPUT FILE NAME (EXAMPLE: xxx.MMA)"});
  read_list(kConsoleIn, {run.FIN}, kNoBranch, ListOptions{.slash_in_text = true});
}

// The base name: FIN up to its last ".", when the four characters from that "." are one of
// the deck extensions. Returns false when there is no such ending. A last "." in columns
// 254 to 256 reaches past FIN's end, which is the bounds error.
bool derive_base_name(RunItems& run) {
  const std::size_t last_dot = run.FIN.view().rfind('.');
  const int r = last_dot == std::string_view::npos ? 0 : static_cast<int>(last_dot) + 1;
  if (r < 1) return false;
  for (int k = kFamilyBoth; k <= kFamilyMain; ++k) {
    if (run.FIN.piece(r, r + 3) == run.TAIL(k, kDeck).view()) {
      run.FBASE = run.FIN.piece(1, r - 1);
      return true;
    }
  }
  return false;
}

// FIN or FOUT: the base name followed by an extension, cut to 256 characters.
void name_beside_base(const RunItems& run, FixedText<256>& name, std::string_view extension) {
  name = std::string(run.FBASE.trimmed()) + std::string(extension);
}

// The V5 deck, the listing and the V6 deck, in this order, before any input is looked at.
void open_outputs(RunItems& run) {
  name_beside_base(run, run.FOUT, ".v5tqin");
  open_for_writing(IOUT5, run.FOUT.trimmed());
  name_beside_base(run, run.FOUT, ".lst");
  open_for_writing(IOUTL, run.FOUT.trimmed());
  name_beside_base(run, run.FOUT, ".v6tqin");
  open_for_writing(IOUT6, run.FOUT.trimmed());
}

// BALANCE when the ".FFA" deck exists; else UNBALANCE when ".FLA" or ".FRA" exists; else
// BALANCE, and the probing then stops at the missing ".FFA".
void decide_balance(RunItems& run) {
  for (int k = kFamilyBoth; k <= kFamilyRight; ++k) {
    name_beside_base(run, run.FIN, run.TAIL(k, kDeck).view());
    if (!file_exists(run.FIN.trimmed())) continue;
    if (k == kFamilyBoth) {
      run.IBAL = kBalance;
      return;
    }
    run.IBAL = kUnbalance;
  }
}

void write_balance_line(const RunItems& run) {
  write_layout(IOUTL, "(/,3A,/)",
               {"INPUT FILE FOR Dravokline : ( ", run.CBAL(run.IBAL).trimmed(), " )"});
}

// The missing-deck box, first on the console, then in the listing.
void write_missing_deck_box(const RunItems& run) {
  show_message_box(IOUTL, {"   ERROR... Input-data file (", run.FIN.trimmed(), ") is not exist !"},
                   kStopNote);
}

// A typed name that gives no base name: the box on the console only; no file has been
// opened or created.
void write_bad_name_box(const RunItems& run) {
  write_message_box(kConsoleOut, kBoxPlusSigns,
                    {{"   ERROR... Input-data file name (", run.FIN.trimmed(),
                      ") must end with .MMA, .FFA, .FLA or .FRA"},
                     {kStopNote}});
}

bool family_is_probed(std::int32_t IBAL, int k) {
  if (k == kFamilyBoth) return IBAL == kBalance;
  if (k == kFamilyLeft || k == kFamilyRight) return IBAL == kUnbalance;
  return true;
}

// Lists every deck and companion file of the balance mode, in the fixed order, and opens
// those present on their units. A missing companion file adds a warning; a missing deck
// writes the missing-deck box and returns false.
bool probe_inputs(RunItems& run) {
  for (int k = kFamilyBoth; k <= kFamilyMain; ++k) {
    if (!family_is_probed(run.IBAL, k)) continue;
    for (int j = kDeck; j <= kCompanion; ++j) {
      name_beside_base(run, run.FIN, run.TAIL(k, j).view());
      write_layout(IOUTL, "(3X,A)", {run.FIN.trimmed()});
      if (file_exists(run.FIN.trimmed())) {
        const int deck_unit = kUnitFreeFieldBoth - 1 + k;
        const int unit = j == kDeck ? deck_unit : deck_unit + kCompanionUnitOffset;
        open_for_reading(unit, run.FIN.trimmed());
      } else if (j == kCompanion) {
        write_layout(IOUTL, "(/,3X,A,/)", {"++++ WARNING ++++ file is not exist !"});
      } else {
        write_missing_deck_box(run);
        return false;
      }
    }
  }
  return true;
}

// The names of the two output decks; these are not cut to 256 characters.
void write_output_names(const RunItems& run) {
  const std::string base(run.FBASE.trimmed());
  const std::string v5_name = base + ".v5tqin";
  const std::string v6_name = base + ".v6tqin";
  write_layout(IOUTL, "(/,/,A,/)", {"OUTPUT FILE FOR Tessaquint/2D :"});
  write_layout(IOUTL, "(3X,A)", {std::string_view(v5_name)});
  write_layout(IOUTL, "(3X,A)", {std::string_view(v6_name)});
}

// The wave key as it stands at the end, all four characters; for "EART" the wave-file name.
void write_wave_line(const RunItems& run) {
  write_layout(IOUTL, "(/,/,3A,/)", {"WAVE FILE NAME : ( ", run.wave.AKEY, " )"});
  if (run.wave.AKEY.view() == kWaveKeyEarthquake) {
    write_layout(IOUTL, "(3X,A,/)", {run.wave.WVN.trimmed()});
  }
}

// The end message goes to the listing and the console only once both decks are complete on
// disk, and to the console only once the listing is too: an output that cannot be written
// out ends the run with its error instead. The normal end is one step: an interrupt that
// came before it ends the run here, before any output is replaced; once it begins, the
// interrupt, the closing of the window and a request to terminate wait until the run has
// ended, so that the outputs stay one set and the end message stands.
void end_normally() {
  hold_signals_to_the_end();
  check_interrupt();
  close_unit(IOUT5);
  close_unit(IOUT6);
  write_layout(IOUTL, "(/,9A)", {kEndMessage});
  close_unit(IOUTL);
  write_list(kConsoleOut, {kEndMessage});
  close_all_units();
}

int run_whole(int argc, char** argv) {
  set_up_floating_point();
  auto run = std::make_unique<RunItems>();
  blank_all_rows(run->LINE);

  read_mode_flag(argc, argv, *run);
  read_deck_name(*run);
  if (!derive_base_name(*run)) {
    write_bad_name_box(*run);
    stop_converter();
  }
  open_outputs(*run);
  decide_balance(*run);
  write_balance_line(*run);
  if (!probe_inputs(*run)) stop_converter();
  write_output_names(*run);
  convert_model(*run);
  write_wave_line(*run);
  end_normally();
  return 0;
}

}  // namespace

std::int32_t mode_flag_of(std::string_view argument) {
  FixedText<30> CARG("CARG", argument);
  std::int32_t IFLAG = 2;
  // A deck name given as the argument is the likeliest mistake: the diagnostic says so.
  const std::string note = "the argument \"" + std::string(CARG.trimmed()) +
                           "\" is the mode flag (1 copies the wave values into the decks); "
                           "the deck name is typed at the prompt";
  TextSource source;
  source.note = note;
  read_list_text(CARG.view(), {IFLAG}, kNoBranch, {}, source);
  if (IFLAG != 1) IFLAG = 2;
  return IFLAG;
}

int run_converter(int argc, char** argv) {
  // A standard stream closed at the start would be taken by the first file opened, and the
  // console's lines would go into it.
  if (!open_closed_standard_streams()) return kErrOpenFailure;
  install_signal_handlers();
  install_out_of_memory_end();
  try {
    try {
      return run_whole(argc, argv);
    } catch (const ConverterStop& stop) {
      // The converter wrote its own box; nothing goes to standard error, unless an output
      // cannot be written out whole at the close, which is then the fatal error it is.
      close_all_units();
      return stop.number;
    }
  } catch (const FatalError& error) {
    return report_fatal(error);
  } catch (const std::bad_alloc&) {
    return report_out_of_memory();
  }
}

}  // namespace conv
