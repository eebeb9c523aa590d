// Layout texts that are no notation: each is error 62 wherever a write or a read uses it,
// before anything is written or read. The tables of layout errors of the writer and of the
// reader both go through them.
#pragma once

namespace conv_test {

inline constexpr const char* kNotNotation[] = {
    // Commas: none before a closing parenthesis.
    "(I5,)", "(8F9.3,)", "(2(I3,),I2)", "(/,)",
    // Items without a comma between them; one is left out only before a "/" without a
    // repeat count, after a "/", and between kP and an F or E item that follows it.
    "(I2I2)", "(2(I2)I2)", "(A2(I3))", "(I2 I2)", "(I2\tI2)", "(F8.2X)", "('x'I2)", "(I2'x')",
    "('a''b'F5.1)", "(A'x')", "('x'2/)", "(1PI5)", "(1PA)", "(1P2(F5.1))", "(1P'x',F5.1)",
    "(1P1X,F5.1)", "(0P1P,F5.1)", "(E10.3E2)", "(F5.1.2)",
    // X stands with its count.
    "(X,F8.2)", "(F8.2,X)", "(2(X,I1))",
    // Letters and forms outside the table.
    "(D10.3)", "(L2)", "(B8)", "(O8)", "(Z8)", "(S,I5)", "(SP,I5)", "(SS,I5)", "(BN,I5)", "(BZ,I5)",
    "(I5:)", "(I5,:)", "(EN10.3)", "(ES10.3)", "(3Habc,I5)", "(I5,$)", "(\"abc\",F5.1)",
    // Zero counts and widths.
    "(0X,I5)", "(0(I5))", "(0/,I5)", "(I0)", "(A0)", "(F0.1)",
    // Numbers above 100,000,000 wherever they stand.
    "(A100000001X)", "(A100000001)", "(I100000001)", "(I5.100000001)", "(F9.100000001)",
    "(100000001I5)", "(100000001P,F5.1)", "(TR100000001,I5)", "(100000001(I5))",
};

}  // namespace conv_test
