comment before the first block
*---
  120   450 park Central Park West
	TAB	line
аб high bytes
wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww
*---
 1 2 shop Empty Block
*--- separator with text
-5 -7 verylongtype A name much longer than twenty-nine characters
last line without an end