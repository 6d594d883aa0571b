if exists (select *
           from tempdb..sysobjects
           where id = object_id('tempdb..[#sphelptype]'))
   drop table [#sphelptype]
