! Negative values that round to zero are written without a sign (-fno-sign-zero).
! Reads lines "layout kind value" and writes each value by its layout, one field a line.
program gfortran_layout
  implicit none
  character(len=20) :: layout
  character(len=1) :: kind
  character(len=100) :: line
  character(len=200) :: field
  real(8) :: x
  integer :: i, ios
  do
    read(*, '(A)', iostat=ios) line
    if (ios /= 0) exit
    read(line, *) layout, kind
    if (kind == 'I') then
      read(line, *) layout, kind, i
      write(field, '(' // trim(layout) // ')') i
    else
      read(line, *) layout, kind, x
      write(field, '(' // trim(layout) // ')') x
    end if
    write(*, '(A)') trim(field)
  end do
end program gfortran_layout
