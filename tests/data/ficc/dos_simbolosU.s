SUP5 028079    0101 VILLANUEVA DE LA CAÑADA    TOPO SL 071124 30 HO 00500 000000
/47383C7    0000                                                          000000
