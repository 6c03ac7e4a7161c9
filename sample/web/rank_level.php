<?xml version="1.0" encoding="UTF-8"?>
<query>
  <row char_oid="77" name="李逍遥" race_id="1" rank_val="30"/>
</query>
